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
// calendar weeks (Monday to Sunday) before this one; at most 13 copies. A copy dated after now
// (the clock was once ahead) is kept besides and takes no other's place, so the copy just taken
// is always kept.
QStringList keptBackups(const QStringList& names, const QDateTime& now);

// The finished copies in folder, newest first; those dated after the clock's now come last.
QStringList backupsIn(const QString& folder);

// Whether the copy's name gives a moment after now.
bool datedAfter(const QString& name, const QDateTime& now);

// The copies in folder dated after now that no earlier call returned, each logged; a copy is
// marked as told of by setting its file time, which the same wrong clock had written, to now.
QStringList newlyFoundFutureBackups(const QString& folder, const QDateTime& now);

// How much of the copy being written into folder is written so far; 0 when none is.
qint64 backupBytesWritten(const QString& folder);

} // namespace zelvor
