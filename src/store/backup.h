#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zelvor {

class Store;

// Writes a consistent copy of the database into folder, named by the moment it was taken
// (zelvor-YYYYMMDD-HHMMSS.db). The copy is written under a hidden partial name, readable by its
// owner only from its first byte, checked by the engine and only then given its name; a copy
// that fails is removed. Then thins the folder out (keptBackups). Returns the copy's path;
// throws DbError or UserError, saying why, when it cannot be written.
QString backupDatabase(const Store& store, const QString& folder, const QDateTime& when);

// The copies among names (backup file names) to keep once a copy has been taken at now: the
// newest three, the newest of each of the last seven days, and the newest of each of the four
// calendar weeks (Monday to Sunday) before this one; at most 13 copies.
QStringList keptBackups(const QStringList& names, const QDateTime& now);

// The finished copies in folder, newest first.
QStringList backupsIn(const QString& folder);

// How much of the copy being written into folder is written so far; 0 when none is.
qint64 backupBytesWritten(const QString& folder);

} // namespace zelvor
