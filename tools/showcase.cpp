// Starts the program on the database in a given folder (creating it when missing) and shows
// the named screens, so that a script can take screenshots of them.
#include "screens/common/messages.h"
#include "shell/mainwindow.h"
#include "shell/program.h"

#include <QApplication>
#include <QTextStream>

namespace {

// Answers Yes to the new-database question; prints every other message instead of blocking on it.
class ConsoleMessages final : public zelvor::Messages {
public:
    void show(const QString& text, Icon) override { QTextStream(stderr) << text << '\n'; }
    bool ask(const QString& question) override
    {
        QTextStream(stderr) << question << " Yes\n";
        return true;
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "usage: zelvor-showcase <folder> [FormName...]\n";
        return 2;
    }
    ConsoleMessages messages;
    auto started = zelvor::Program::start({arguments.at(1)}, messages);
    if (!started.program)
        return started.exitCode;
    for (const QString& form : arguments.mid(2))
        started.program->mainWindow().showScreen(form);
    return QApplication::exec();
}
