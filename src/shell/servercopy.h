#pragma once

#include "shell/program.h"
#include "shell/tablecommands.h"

#include <QString>
#include <functional>

namespace zelvor {

// --copy-to-server: the shop's file in files copied into the new, empty database on the server
// that the settings' [server] section names, all of it or, when anything fails, nothing; say is
// told how far it has come. The file is left as it was.
CommandOutcome copyToServer(const ProgramFiles& files, const std::function<void(const QString&)>& say);

} // namespace zelvor
