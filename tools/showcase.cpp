// Starts the program on the database in a given folder (creating it when missing), works its
// screens step by step, then says "ready" and the size of the area to shoot on its output, so
// that a script can take screenshots of what the user sees.
#include "screens/common/messages.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "showcasesteps.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

namespace {

// Answers Yes to the first question (the new database) and No to any later one; prints every
// message instead of blocking on it.
class ConsoleMessages final : public zelvor::Messages {
public:
    void show(const QString& text, Icon) override { QTextStream(stderr) << text << '\n'; }
    bool ask(const QString& question, Default) override
    {
        const bool yes = m_asked++ == 0;
        QTextStream(stderr) << question << (yes ? " Yes\n" : " No\n");
        return yes;
    }

private:
    int m_asked = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    const bool sampleShop = arguments.removeAll(QStringLiteral("--sample-shop")) > 0;
    const bool quit = arguments.removeAll(QStringLiteral("--quit")) > 0;
    if (arguments.isEmpty()) {
        QTextStream(stderr) << "usage: zelvor-showcase [--sample-shop] [--quit] <folder> [step...]\n";
        return 2;
    }
    ConsoleMessages messages;
    auto started = zelvor::Program::start({arguments.takeFirst()}, messages, {.sampleShop = sampleShop});
    if (!started.program)
        return started.exitCode;
    int exitCode = 0;
    QTimer::singleShot(0, [&] {
        const QString failed = runShowcaseSteps(started.program->mainWindow(), arguments);
        placeActiveScreenTopLeft(started.program->mainWindow());
        if (!failed.isEmpty()) {
            QTextStream(stderr) << failed << '\n';
            exitCode = 1;
        }
        QTextStream(stdout) << "ready " << shownArea(started.program->mainWindow()) << Qt::endl;
        if (quit || exitCode != 0)
            QApplication::exit(exitCode);
    });
    QApplication::exec();
    return exitCode;
}
