#pragma once

#include "shell/program.h"
#include "shell/tablecommands.h"
#include "shell/terminal.h"

namespace zelvor {

// --set-server-password: reads the database server's password from prompter (a terminal does not
// show it, and asks twice), never from the command line, and stores it in the settings file as the
// settings reader reads it back (storeServerPassword).
CommandOutcome setServerPassword(const ProgramFiles& files, const Prompter& prompter);

} // namespace zelvor
