#pragma once

#include "store/store.h"

#include <QString>
#include <memory>
#include <optional>

namespace zelvor {

class Messages;
class UnusableDatabase;

struct OpenedDatabase {
    // Null when there is nothing to work on (the user declined, or the reason was shown).
    std::unique_ptr<Store> store;
    int exitCode = 0;
    bool created = false;
    // The newest copy in the backups folder holds what the database holds.
    bool backupCurrent = false;
    // The file is too large to be checked for damage within the start: it is checked right after.
    bool checkAfterStart = false;
};

// Files up to this size are checked for damage within the start: a fifth of a second for 128 MB
// read from memory, two or three seconds from a cold disk.
constexpr qint64 kCheckedWithinStartBytes = qint64(128) << 20;

// Opens the shop's database, or offers to create it when there is none. A damaged or foreign file
// is left as it is, and the newest good backup is offered in its place. A file up to
// checkedWithinStart bytes is checked for damage first; a larger one is marked checkAfterStart.
// After an unclean end a copy is taken before anything is written. Throws UserError for what it
// cannot mend.
OpenedDatabase openShopDatabase(const QString& database, const QString& backups, bool uncleanEnd, Messages& messages,
                                qint64 checkedWithinStart = kCheckedWithinStartBytes);

// A good backup that the user agreed to put in an unusable file's place.
struct Replacement {
    QString copy;
    // Where the unusable file is first moved, unchanged.
    QString aside;
};

// Offers the newest good backup in the unusable file's place; nothing when there is none (which
// is said) or the user declines.
std::optional<Replacement> agreedReplacement(const UnusableDatabase& unusable, const QString& backups, Messages& messages);

// Moves the file and its journal files aside and copies the backup in its place.
void putInPlace(const QString& database, const Replacement& replacement);

} // namespace zelvor
