#pragma once

#include "shell/program.h"
#include "shell/tablecommands.h"
#include "shell/terminal.h"

#include <QStringList>

namespace zelvor {

// Whether the arguments ask for --add-user, --remove-user, --reset-password or --verify-journal,
// which run without a display.
bool asksForUserCommand(const QStringList& arguments);

// --add-user NAME --role owner|clerk, --remove-user NAME and --reset-password NAME change the
// shop's users; once the shop has an owner, only with an owner's name and password. Passwords
// are asked through prompter, never taken from the command line. --verify-journal checks the
// journal's chain and every voucher against it, and ends with 1 at the first mismatch.
CommandOutcome runUserCommand(const QStringList& arguments, const ProgramFiles& files, const Prompter& prompter);

} // namespace zelvor
