#pragma once

#include "shell/program.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zelvor {

// What a command on the shop's tables said and how it ended.
struct CommandOutcome {
    int exitCode = 0;
    QString output;
    QString errors;
};

// The shop the program itself would open: on the server its settings name, else the file.
std::unique_ptr<Store> openShop(const ProgramFiles& files);

// Whether the arguments (the program's own name first) ask for --export, --import or
// --copy-to-server, which run without a display.
bool asksForTableCommand(const QStringList& arguments);

// --export TABLE FILE writes a table as CSV; --import products|parties|companies FILE adds a
// master's rows from CSV, checked as its screen checks them, all of them or, when any row is
// refused, none; --copy-to-server moves the shop's file to its server (shell/servercopy.h).
// Both tell say how far a long run has come. Runs on the shop's database in files, or on the server its
// settings name.
CommandOutcome runTableCommand(const QStringList& arguments, const ProgramFiles& files,
                               const std::function<void(const QString&)>& say = [](const QString&) {});

} // namespace zelvor
