#pragma once

#include "shell/program.h"
#include "shell/tablecommands.h"

namespace zelvor {

// --set-server-password: reads the database server's password, without showing it, from the
// terminal (typed twice) or else as the first line of standard input, never from the command line,
// and stores it in the settings file as the settings reader reads it back (storeServerPassword).
CommandOutcome setServerPassword(const ProgramFiles& files);

} // namespace zelvor
