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

// Connects to a shop's database on a server. An empty database (no tables) gets every table and
// index, as a new file does; an older schema is brought up to date in one transaction (the
// server's own backups, pg_dump, are the shop's copy). Throws UserError when the server cannot
// be reached or its database is not a shop's.
std::unique_ptr<Store> openServer(const ServerAddress& server);

} // namespace zelvor
