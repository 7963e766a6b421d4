#pragma once

#include "shell/program.h"

#include <QString>
#include <QStringList>

namespace zelvor {

// What the command line asks for.
struct CommandLine {
    enum class Action {
        Run,     // start the program with options
        Help,    // print text and end
        Version, // print text and end
        Refuse,  // print text (why) on the error output and end with a failure
    };
    Action action = Action::Run;
    StartOptions options;
    QString text;
};

// Reads the arguments (the program's own name first). Every option of the program is listed in
// commandline.cpp, with what it sets in StartOptions. Needs a QCoreApplication, for the help text.
CommandLine readCommandLine(const QStringList& arguments);

// The program's name and version, as --version prints them and the log records them.
QString programVersion();

} // namespace zelvor
