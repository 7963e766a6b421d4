#pragma once

#include "store/store.h"

#include <QString>
#include <memory>

namespace zelvor {

// Opens an existing shop database as it is: tunes it for safe writes and checks its tables.
// Throws DbError when the engine cannot read it, UserError when tables or columns are missing.
std::unique_ptr<Store> openDatabase(const QString& path);

// Creates a new database file readable by its owner only, with every table and index.
std::unique_ptr<Store> createDatabase(const QString& path);

} // namespace zelvor
