#include "shell/launch.h"

#include "log/log.h"
#include "log/logfile.h"
#include "screens/common/messages.h"
#include "shell/commandline.h"
#include "shell/fontsahead.h"
#include "shell/icon.h"
#include "shell/loggedmessages.h"
#include "shell/mainwindow.h"
#include "shell/paths.h"
#include "shell/process.h"
#include "shell/programstyle.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "shell/tablecommands.h"
#include "shell/usercommands.h"
#include "core/errors.h"
#include "store/schema.h"
#include "store/store.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace zelvor {

namespace {

void nameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("zelvor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELVOR_VERSION));
}

// Help, the version or a refused command line: printed, and the run ends. Nothing when it goes on.
std::optional<int> answered(const CommandLine& line)
{
    switch (line.action) {
    case CommandLine::Action::Run:
        return std::nullopt;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        std::fputs(line.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Refuse:
        std::fputs(line.text.toLocal8Bit().constData(), stderr);
        return 1;
    }
    return 1;
}

// The commands on the shop's tables and users need no display either, so they are answered before one is reached.
std::optional<int> tableCommandWithoutDisplay(int argc, char* argv[])
{
    const QCoreApplication early(argc, argv);
    nameTheProgram();
    const QStringList arguments = QCoreApplication::arguments();
    if (!asksForTableCommand(arguments) && !asksForUserCommand(arguments))
        return std::nullopt;
    try {
        const auto say = [](const QString& text) {
            std::fputs(text.toLocal8Bit().constData(), stdout);
            std::fflush(stdout);
        };
        const ProgramFiles files = chooseProgramFiles(thisProgramPlace());
        const CommandOutcome outcome = asksForUserCommand(arguments)
                                           ? runUserCommand(arguments, files, terminalPrompter())
                                           : runTableCommand(arguments, files, say);
        std::fputs(outcome.output.toLocal8Bit().constData(), stdout);
        std::fputs(outcome.errors.toLocal8Bit().constData(), stderr);
        return outcome.exitCode;
    } catch (const UserError& error) {
        std::fputs((error.text() + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        return 1;
    }
}

// Help and the version need no display: they are answered before the window system is reached.
// Qt's own options (-platform, say) are known only once it is, so a refusal waits for then.
std::optional<int> answeredWithoutDisplay(int argc, char* argv[])
{
    const QCoreApplication early(argc, argv);
    nameTheProgram();
    const CommandLine line = readCommandLine(QCoreApplication::arguments());
    if (line.action == CommandLine::Action::Refuse)
        return std::nullopt;
    return answered(line);
}

void logStartUp(const Store& store)
{
    qCInfo(logStart).noquote() << QStringLiteral("%1 opened the %2 database %3, schema version %4")
                                      .arg(programVersion(), store.database().driverName(), store.path())
                                      .arg(schemaVersion());
}

int run(const StartOptions& options)
{
    // Asked to end while starting: whatever waits (a question, a backup) gives way.
    EndRequests endRequests;
    QObject::connect(&endRequests, &EndRequests::requested, qApp, &QCoreApplication::quit);
    BoxMessages boxes;
    GivingWayMessages givingWay(boxes, endRequests);
    ProgramFiles files;
    try {
        files = chooseProgramFiles(thisProgramPlace());
    } catch (const UserError& error) {
        givingWay.show(error.text());
        return 1;
    }
    LogFile log(files.log());
    // A settings file that cannot be used is named by the start below, which ends on it.
    try {
        log.hide(loadSettings(files.settings()).password);
    } catch (const UserError&) {
    }
    LoggedMessages messages(givingWay);
    qCInfo(logStart).noquote() << programVersion() << QStringLiteral("starting in") << files.folder;
    auto started = Program::start(files, messages, options);
    if (!started.program)
        return started.exitCode;
    logStartUp(started.program->store());
    if (options.quitWhenShown) {
        // Once the events of showing the window are handled, the start is over.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QApplication::exec();
    }
    QObject::connect(&endRequests, &EndRequests::requested, &started.program->mainWindow(), &QWidget::close);
    const int exitCode = endRequests.received() ? 0 : QApplication::exec();
    started.program->finishPrintouts();
    started.program->backUp();
    qCInfo(logStart) << "Closed";
    return exitCode;
}

// Text copied from the program is still on offer: Qt hands it to the desktop's clipboard keeper as
// it closes.
bool offersCopiedText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard->ownsClipboard() || clipboard->ownsSelection() || clipboard->ownsFindBuffer();
}

// By the end of a run everything it keeps is written and closed: the database, its lock, the log.
// What Qt and the libraries would still take down is memory and windows that the system takes back
// with the process, so the process ends here, unless copied text is still on offer.
int ended(int exitCode)
{
    if (offersCopiedText())
        return exitCode;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace

int launch(int argc, char* argv[])
{
    keepNewFilesPrivate();
    if (const auto exitCode = tableCommandWithoutDisplay(argc, argv))
        return *exitCode;
    if (const auto exitCode = answeredWithoutDisplay(argc, argv))
        return *exitCode;
    FontsReadAhead fonts;
    const QApplication app(argc, argv);
    fonts.applicationMade();
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    nameTheProgram();
    QApplication::setApplicationDisplayName(QStringLiteral("ZELVOR"));
    QApplication::setWindowIcon(programIcon());
    const CommandLine line = readCommandLine(QApplication::arguments());
    if (const auto exitCode = answered(line))
        return *exitCode;
    StartOptions options = line.options;
    options.awaitFonts = [&fonts] { fonts.awaitSetup(); };
    return ended(run(options));
}

} // namespace zelvor
