#pragma once

#include "shell/program.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zelvor {

// What a command on the shop's tables said and how it ended.
struct CommandOutcome {
    int exitCode = 0;
    QString output;
    QString errors;
};

// Whether the arguments (the program's own name first) ask for --export or --import, which
// run without a display.
bool asksForTableCommand(const QStringList& arguments);

// --export TABLE FILE writes a table as CSV; --import products|parties|companies FILE adds a
// master's rows from CSV, checked as its screen checks them, all of them or, when any row is
// refused, none. Runs on the shop's database in files.
CommandOutcome runTableCommand(const QStringList& arguments, const ProgramFiles& files);

} // namespace zelvor
