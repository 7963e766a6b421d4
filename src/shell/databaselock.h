#pragma once

#include "shell/lockfile.h"

#include <QString>
#include <memory>

namespace zelvor {

class Messages;

// The lock that keeps a second copy of the program off one database.
struct DatabaseLock {
    // Null when the user chose not to take over a lock held elsewhere.
    std::unique_ptr<LockFile> lock;
    // The last run on the database ended without closing: it was killed, crashed or lost power.
    bool uncleanEnd = false;
};

// Takes the lock file lockPath for the database. A lock whose program has died on this computer is
// taken over; one held from another computer is taken over only when the user says so. Throws
// UserError, saying what is wrong, when the lock is held here or the file cannot be made.
DatabaseLock lockDatabase(const QString& lockPath, const QString& database, Messages& messages);

// The lock for a command run without a display (--copy-to-server, --import), held while it runs.
// Throws UserError, with the start's own message and that the command did nothing, while another
// copy of the program holds the lock (here or on another computer), and after a run that did not
// close, which the next start checks first.
std::unique_ptr<LockFile> lockForCommand(const QString& lockPath, const QString& database, const QString& command);

} // namespace zelvor
