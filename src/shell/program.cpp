/*
 * Starts the program on its files or its server, signs users in and out, and closes everything in
 * a fixed order. For a shop in a file, start takes the lock before it opens the database; both
 * kinds of shop then have date keys filled and figures mended before the window is built on the
 * store. On the way out, backUp needs the store still open, while the destructor closes it and
 * only then touches the file or marks the backup. A replacement agreed to in onLaterCheck waits in
 * m_replacement until that moment.
 */
#include "shell/program.h"

#include "access/users.h"
#include "log/log.h"
#include "sample/sampleshop.h"
#include "screens/common/forms.h"
#include "screens/common/guard.h"
#include "screens/common/messages.h"
#include "shell/backups.h"
#include "shell/databaselock.h"
#include "shell/mainwindow.h"
#include "shell/opening.h"
#include "shell/placement.h"
#include "shell/serverwaits.h"
#include "shell/soundness.h"
#include "shop/upkeep/mending.h"
#include "store/database.h"
#include "store/datekeys.h"
#include "core/errors.h"
#include "store/shopsettings.h"

#include <QFile>
#include <QMdiArea>
#include <QTimer>

namespace zelvor {

namespace {

// Said once, on the start that brought the shop's figures to exact decimals.
void tellMendedFigures(const MendedFigures& mended, Messages& messages)
{
    if (mended.rows.isEmpty())
        return;
    for (const QString& row : mended.rows)
        qCInfo(logStart).noquote() << QStringLiteral("Mended") << row;
    messages.show(mendedFiguresMessage(mended));
}

bool wantsSampleShop(Messages& messages)
{
    return messages.ask(QStringLiteral("Fill the new database with a sample shop, with companies, products, parties "
                                       "and a week of purchases and sales, to try ZELVOR out?"),
                        Messages::Default::Yes);
}

PrintSetup printSetup(const Settings& settings)
{
    PrintSetup setup(settings.printer);
    setup.mode = settings.printMode;
    setup.codepage = settings.codePage;
    setup.profile = settings.printProfile;
    setup.cashDrawer = settings.cashDrawer;
    setup.shop = {.name = settings.shopName, .address = settings.shopAddress};
    return setup;
}

} // namespace

Program::Program(ProgramFiles files, Settings settings, DatabaseLock lock, OpenedDatabase opened, Messages& messages)
    : m_files(std::move(files)), m_settings(std::move(settings)), m_lock(std::move(lock.lock)),
      m_store(std::move(opened.store)), m_backupCurrent(opened.backupCurrent),
      m_dates(m_settings.dateFormat), m_printer(printSetup(m_settings), messages),
      m_signIn(std::make_unique<SignIn>(*m_store)), m_permissions(*m_store),
      m_context{*m_store, messages, m_dates, m_printer, nullptr},
      m_mainWindow(std::make_unique<MainWindow>(m_context, allScreens()))
{
    // The window is built from the context, and the gate from the window, so these two pointers
    // can be filled only now.
    m_context.host = m_mainWindow.get();
    m_gate = std::make_unique<CounterGate>(m_permissions, messages, m_mainWindow.get());
    m_context.gate = m_gate.get();
}

bool Program::signIn()
{
    // At the start the window is not shown yet, so the sign-in has no parent; after a sign-out it
    // belongs to the visible window.
    if (!signInAtCounter(*m_signIn, m_mainWindow->isVisible() ? m_mainWindow.get() : nullptr))
        return false;
    m_permissions.setSignedIn(m_signIn->signedIn());
    m_mainWindow->setWindowTitle(signedInTitle(m_signIn->signedIn()));
    m_mainWindow->offerSignOut([this] { signOut(); });
    return true;
}

void Program::signOut()
{
    m_mainWindow->area()->closeAllSubWindows();
    m_signIn->signOut();
    // The last user's permissions end before the next sign-in is asked for, so giving that up
    // leaves nobody signed in while the window closes.
    m_permissions.setSignedIn(std::nullopt);
    m_mainWindow->setWindowTitle(signedInTitle(std::nullopt));
    if (!signIn()) {
        m_mainWindow->close();
        return;
    }
    m_mainWindow->showScreen(kSalesForm);
}

// The lock goes last: until the database is closed, no other copy may open it.
Program::~Program()
{
    m_laterCheck.reset();
    m_mainWindow.reset();
    m_store.reset();
    // m_lock is a member and is released only after this body, so the backup is put in place with
    // the store closed and the lock still held.
    if (m_replacement) {
        try {
            putInPlace(m_files.database(), *m_replacement);
            m_context.messages.show(QStringLiteral("The backup %1 is now in the place of %2. Start ZELVOR again to work on it.")
                                        .arg(m_replacement->copy, m_files.database()));
        } catch (const UserError& error) {
            m_context.messages.show(error.text());
        }
    } else if (m_backupCurrent) {
        markBackupCurrent(m_files.backups());
    }
}

void Program::onLaterCheck(const QString& damage)
{
    if (damage.isEmpty()) {
        qCInfo(logStart).noquote() << QStringLiteral("The database %1 passed its full check").arg(m_files.database());
        return;
    }
    // Set before the user is asked: whatever the answer, backUp then makes no copy of the damaged
    // file.
    m_damaged = true;
    const UnusableDatabase unusable(m_files.database(),
                                    QStringLiteral("The database file %1 is damaged: %2.").arg(m_files.database(), damage));
    qCWarning(logStart).noquote() << unusable.text();
    // The choice is only remembered here, since the store still has the file open; the destructor
    // carries it out.
    m_replacement = agreedReplacement(unusable, m_files.backups(), m_context.messages);
    if (m_replacement)
        m_mainWindow->close();
}

void Program::beginFullCheckSoon()
{
    // With the main window as its context, the timer's call is dropped if the window is gone
    // before the delay ends.
    QTimer::singleShot(kFullCheckDelayMs, m_mainWindow.get(), [this] {
        // Closing has begun: the file is not read again now.
        if (m_closing)
            return;
        m_laterCheck = std::make_unique<LaterCheck>(m_files.database());
        QObject::connect(m_laterCheck.get(), &LaterCheck::done, m_mainWindow.get(),
                         [this](const QString& damage) { onLaterCheck(damage); });
    });
}

void Program::backUp()
{
    // The copy reads the whole file and checks itself: a full check still running only slows it.
    m_closing = true;
    m_laterCheck.reset();
    // A server shop is backed up on the server, with its own tools.
    if (m_settings.onServer() || m_damaged)
        return;
    // Nothing to copy when the newest backup was current and no change has been made since. For
    // example, with 0 changes backed up and 12 made, a copy is taken and 12 is remembered; a
    // second call that still counts 12 returns here.
    if (m_backupCurrent && changesMade(*m_store) == m_changesBackedUp)
        return;
    try {
        backUpShowingProgress(m_files.database(), m_files.backups(), QStringLiteral("Backing up the database…"),
                              m_context.messages);
        m_backupCurrent = true;
        m_changesBackedUp = changesMade(*m_store);
    } catch (const UserError& error) {
        // Keeps the destructor from marking an older copy as current.
        m_backupCurrent = false;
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
        DatabaseLock lock;
        OpenedDatabase opened;
        if (settings.onServer()) {
            // Several counters share the server's database, so there is no lock; they all write
            // dates with the shop's one pattern.
            opened.store = openServer(settings.server);
            opened.store->setWaitWatcher(waitWindow());
            // The shop's pattern replaces this counter's own before the date keys are filled and
            // the program's DateFormat is made.
            settings.dateFormat = sharedDatePattern(*opened.store, DateFormat(settings.dateFormat).pattern());
        } else {
            lock = lockDatabase(files.lock(), files.database(), messages);
            // Without the lock the database is never opened, and the run ends with exit code 0,
            // not as a failure.
            if (!lock.lock)
                return {nullptr, 0};
            opened = openShopDatabase(files.database(), files.backups(), lock.uncleanEnd, messages,
                                      options.checkedWithinStartBytes);
            if (!opened.store)
                return {nullptr, opened.exitCode};
            // Another program's write to the file is waited for in the same window.
            opened.store->setWaitWatcher(waitWindow());
        }
        // Comes only after the database is open, so a start that was declined or failed before
        // this leaves no new settings file behind.
        keepShippedSettings(files.settings());
        // Both flags are copied out because opened is moved into the program below.
        const bool created = opened.created;
        const bool checkAfterStart = opened.checkAfterStart;
        const DateFormat dates(settings.dateFormat);
        fillDateKeys(*opened.store, [&dates](const QString& text) { return dates.key(text); });
        tellMendedFigures(mendStoredFigures(*opened.store), messages);
        std::unique_ptr<Program> program(
            new Program(files, std::move(settings), std::move(lock), std::move(opened), messages));
        // The question is put only for a database created in this start, and not when the option
        // has already asked for the sample shop.
        if (options.sampleShop || (created && wantsSampleShop(messages)))
            program->addSampleShop();
        // A shop without an owner opens with no sign-in. When the sign-in is given up, the program
        // is destroyed on return, and its destructor closes the database.
        if (hasOwner(*program->m_store) && !program->signIn())
            return {nullptr, 0};
        options.awaitFonts();
        program->m_mainWindow->makeScreenAhead(kSalesForm);
        showAtLastPlace(*program->m_mainWindow, files.settings());
        program->m_mainWindow->showScreen(kSalesForm);
        if (checkAfterStart)
            program->beginFullCheckSoon();
        return {std::move(program), 0};
    } catch (const UserError& error) {
        // By now everything made in the try block is gone, the program included, so the database
        // is closed and the lock released while the message is on screen.
        messages.show(error.text());
        return {nullptr, 1};
    }
}

} // namespace zelvor
