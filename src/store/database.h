#pragma once

#include "store/store.h"

#include <QString>
#include <memory>

namespace zelvor {

// Opens an existing shop database: tunes it for safe writes and checks its tables. An older
// schema is brought up to date, after a copy of the database has been written to backupsFolder.
// Throws DbError when the engine cannot read it, UserError when tables or columns are missing.
std::unique_ptr<Store> openDatabase(const QString& path, const QString& backupsFolder);

// Creates a new database file readable by its owner only, with every table and index.
std::unique_ptr<Store> createDatabase(const QString& path);

} // namespace zelvor
