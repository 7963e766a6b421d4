#include "shell/program.h"

#include "sample/sampleshop.h"
#include "screens/common/guard.h"
#include "screens/common/messages.h"
#include "shell/mainwindow.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/datekeys.h"
#include "store/errors.h"
#include "store/shopsettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QScreen>

namespace zelvor {

namespace {

std::unique_ptr<QLockFile> lockDatabase(const ProgramFiles& files)
{
    auto lock = std::make_unique<QLockFile>(files.lock());
    lock->setStaleLockTime(0); // only a lock whose program has died is stale
    if (!lock->tryLock(0))
        throw UserError(QStringLiteral("ZELVOR is already running on the database %1.").arg(files.database()));
    return lock;
}

// No database yet: a new empty one when the user wants it, none when not.
std::unique_ptr<Store> createWhenWanted(const ProgramFiles& files, Messages& messages)
{
    const bool wanted = messages.ask(
        QStringLiteral("There is no database %1 yet. Create a new, empty database there?").arg(files.database()));
    return wanted ? createDatabase(files.database()) : nullptr;
}

bool wantsSampleShop(Messages& messages)
{
    return messages.ask(QStringLiteral("Fill the new database with a sample shop, with companies, products, parties "
                                       "and a week of purchases and sales, to try ZELVOR out?"));
}

PrintSetup printSetup(const Settings& settings)
{
    PrintSetup setup(settings.printer);
    setup.mode = settings.printMode;
    setup.codepage = settings.codePage;
    setup.shop = {.name = settings.shopName, .address = settings.shopAddress};
    return setup;
}

} // namespace

ProgramFiles chooseProgramFiles(const QString& programFolder, const QString& userDataFolder, bool programFolderWritable)
{
    const ProgramFiles beside{programFolder};
    if (QFile::exists(beside.database()) || QFile::exists(beside.settings()) || programFolderWritable)
        return beside;
    QDir().mkpath(userDataFolder);
    return {userDataFolder};
}

ProgramFiles locateProgramFiles()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return chooseProgramFiles(programFolder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                              QFileInfo(programFolder).isWritable());
}

Program::Program(ProgramFiles files, Settings settings, std::unique_ptr<QLockFile> lock, std::unique_ptr<Store> store,
                 Messages& messages)
    : m_files(std::move(files)), m_settings(std::move(settings)), m_lock(std::move(lock)), m_store(std::move(store)),
      m_dates(m_settings.dateFormat), m_printer(printSetup(m_settings), messages),
      m_context{*m_store, messages, m_dates, m_printer, nullptr},
      m_mainWindow(std::make_unique<MainWindow>(m_context, allScreens()))
{
    m_context.host = m_mainWindow.get();
}

Program::~Program() = default;

void Program::backUp()
{
    // A server shop is backed up on the server, with its own tools.
    if (m_settings.onServer())
        return;
    try {
        backupDatabase(*m_store, m_files.backups(), QDateTime::currentDateTime());
    } catch (const UserError& error) {
        m_context.messages.show(QStringLiteral("The database could not be backed up: %1").arg(error.text()));
    }
}

void Program::addSampleShop()
{
    guarded(m_context.messages, [&] {
        m_context.messages.show(fillSampleShop(*m_store, m_dates, QDate::currentDate()).summary());
    });
}

Program::Started Program::start(const ProgramFiles& files, Messages& messages, StartOptions options)
{
    try {
        Settings settings = loadSettings(files.settings());
        std::unique_ptr<QLockFile> lock;
        std::unique_ptr<Store> store;
        bool existed = true;
        if (settings.onServer()) {
            // Several counters share the server's database, so there is no lock; they all write
            // dates with the shop's one pattern.
            store = openServer(settings.server);
            settings.dateFormat = sharedDatePattern(*store, DateFormat(settings.dateFormat).pattern());
        } else {
            lock = lockDatabase(files);
            existed = QFile::exists(files.database());
            store = existed ? openDatabase(files.database(), files.backups()) : createWhenWanted(files, messages);
            if (!store)
                return {nullptr, 0};
        }
        const DateFormat dates(settings.dateFormat);
        fillDateKeys(*store, [&dates](const QString& text) { return dates.key(text); });
        std::unique_ptr<Program> program(new Program(files, std::move(settings), std::move(lock), std::move(store), messages));
        if (options.sampleShop || (!existed && wantsSampleShop(messages)))
            program->addSampleShop();
        program->m_mainWindow->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        program->m_mainWindow->showMaximized();
        program->m_mainWindow->showScreen(QStringLiteral("Form11"));
        return {std::move(program), 0};
    } catch (const UserError& error) {
        messages.show(error.text());
        return {nullptr, 1};
    }
}

} // namespace zelvor
