#include "screens/common/messages.h"
#include "shell/mainwindow.h"
#include "shell/process.h"
#include "shell/program.h"
#include "shell/tablecommands.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

namespace {

zelvor::StartOptions readOptions(const QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Billing and stock for a small trading shop."));
    parser.addHelpOption();
    const QCommandLineOption sampleShop(
        QStringLiteral("sample-shop"),
        QStringLiteral("Fill a new, empty database with a sample shop to try the program out."));
    parser.addOption(sampleShop);
    const QCommandLineOption quitWhenShown(
        QStringLiteral("quit-when-shown"),
        QStringLiteral("End as soon as the Sales screen is shown, without the closing backup: times a start."));
    parser.addOption(quitWhenShown);
    // Answered before the window system is reached; listed here for --help.
    parser.addOption({QStringLiteral("export"), QStringLiteral("Write a table as CSV to FILE, without a display."),
                      QStringLiteral("TABLE FILE")});
    parser.addOption({QStringLiteral("import"),
                      QStringLiteral("Add the rows of a products, parties or companies CSV FILE, all or none, "
                                     "without a display."),
                      QStringLiteral("MASTER FILE")});
    parser.process(app);
    return {.sampleShop = parser.isSet(sampleShop), .quitWhenShown = parser.isSet(quitWhenShown)};
}

// --export and --import run without a display, so they are answered before one is reached.
int runTableCommandWithoutDisplay(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zelvor"));
    const zelvor::CommandOutcome outcome =
        zelvor::runTableCommand(QCoreApplication::arguments(), zelvor::locateProgramFiles());
    std::fputs(outcome.output.toLocal8Bit().constData(), stdout);
    std::fputs(outcome.errors.toLocal8Bit().constData(), stderr);
    return outcome.exitCode;
}

bool asksForTableCommand(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return zelvor::asksForTableCommand(arguments);
}

} // namespace

int main(int argc, char* argv[])
{
    zelvor::keepNewFilesPrivate();
    if (asksForTableCommand(argc, argv))
        return runTableCommandWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    // Asked to end while starting: whatever waits (a question, a backup) gives way.
    zelvor::EndRequests endRequests;
    QObject::connect(&endRequests, &zelvor::EndRequests::requested, &app, &QCoreApplication::quit);
    QApplication::setApplicationName(QStringLiteral("zelvor"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZELVOR"));
    const zelvor::StartOptions options = readOptions(app);
    zelvor::BoxMessages messages;
    auto started = zelvor::Program::start(zelvor::locateProgramFiles(), messages, options);
    if (!started.program)
        return started.exitCode;
    if (options.quitWhenShown) {
        // Once the events of showing the window are handled, the start is over.
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return QApplication::exec();
    }
    QObject::connect(&endRequests, &zelvor::EndRequests::requested, &started.program->mainWindow(), &QWidget::close);
    const int exitCode = endRequests.received() ? 0 : QApplication::exec();
    started.program->backUp();
    return exitCode;
}
