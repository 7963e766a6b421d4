#include "screens/common/messages.h"
#include "shell/mainwindow.h"
#include "shell/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvor"));
    QApplication::setApplicationDisplayName(QStringLiteral("ZELVOR"));
    zelvor::BoxMessages messages;
    auto started = zelvor::Program::start(zelvor::locateProgramFiles(), messages);
    if (!started.program)
        return started.exitCode;
    const int exitCode = QApplication::exec();
    started.program->backUp();
    return exitCode;
}
