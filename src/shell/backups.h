#pragma once

#include <QString>

namespace zelvor {

class Messages;
class Store;

// Whether the newest copy in folder still holds what the database holds: neither the file nor its
// journal has been written since the copy was made (or last marked current).
bool backupIsCurrent(const QString& database, const QString& folder);

// Once the program has closed the database, folding its journal into the file, marks the newest
// copy as current, so that the next run need not copy an unchanged shop again.
void markBackupCurrent(const QString& folder);

// The rows the store's connection has changed since it was opened.
qint64 changesMade(const Store& store);

// Writes a copy of the database into folder (backupDatabase) on a connection of its own, on a
// worker thread, showing label with the progress when it takes more than a moment. Copies in
// the folder dated in the future are told of once, and kept. Throws UserError, saying why, when
// it cannot.
QString backUpShowingProgress(const QString& database, const QString& folder, const QString& label, Messages& messages);

} // namespace zelvor
