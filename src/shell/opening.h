#pragma once

#include "store/store.h"

#include <QString>
#include <memory>

namespace zelvor {

class Messages;

struct OpenedDatabase {
    // Null when there is nothing to work on (the user declined, or the reason was shown).
    std::unique_ptr<Store> store;
    int exitCode = 0;
    bool created = false;
    // The newest copy in the backups folder holds what the database holds.
    bool backupCurrent = false;
};

// Opens the shop's database, or offers to create it when there is none. A damaged or foreign file
// is left as it is, and the newest good backup is offered in its place. After an unclean end a
// copy is taken before anything is written. Throws UserError for what it cannot mend.
OpenedDatabase openShopDatabase(const QString& database, const QString& backups, bool uncleanEnd, Messages& messages);

} // namespace zelvor
