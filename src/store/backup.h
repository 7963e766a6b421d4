#pragma once

#include <QDateTime>
#include <QString>

namespace zelvor {

class Store;

// Writes a consistent copy of the database into folder, named by the moment it was taken
// (zelvor-YYYYMMDD-HHMMSS.db), and keeps only the newest `keep` copies there.
// Returns the copy's path; throws DbError or UserError when it cannot be written.
QString backupDatabase(const Store& store, const QString& folder, const QDateTime& when, int keep = 30);

} // namespace zelvor
