#pragma once

#include "core/errors.h"
#include "store/store.h"

#include <QString>
#include <memory>

namespace zelvor {

// A file that cannot serve as the shop's database, damaged or written by some other program.
// It was left exactly as it was.
class UnusableDatabase : public UserError {
public:
    UnusableDatabase(const QString& path, const QString& text) : UserError(text), m_path(path) {}
    QString path() const { return m_path; }

private:
    QString m_path;
};

// Checks an existing shop database without writing anything to it: its folder and the file can
// be written, the engine reads it, it holds the shop's tables and no newer program wrote it.
// Throws UnusableDatabase for a damaged or foreign file, UserError for the rest. Returns the
// connection the check read the file on when it can serve for work (the file had no journal
// beside it), so that openCheckedDatabase need not open the file again; else none.
std::unique_ptr<Store> checkDatabase(const QString& path);

// Opens a checked database for work, on the check's connection when given: a write-ahead journal
// and safe writes. An older schema is brought up to date, after a copy of the database has been
// written to backupsFolder.
std::unique_ptr<Store> openCheckedDatabase(const QString& path, const QString& backupsFolder,
                                           std::unique_ptr<Store> checked = nullptr);

// checkDatabase, then openCheckedDatabase.
std::unique_ptr<Store> openDatabase(const QString& path, const QString& backupsFolder);

// Creates a new database file readable by its owner only, with every table and index.
std::unique_ptr<Store> createDatabase(const QString& path);

// Connects to a shop's database on a server. An empty database (no tables) gets every table and
// index, as a new file does; an older schema is brought up to date in one transaction (the
// server's own backups, pg_dump, are the shop's copy). Counters started at once wait for the
// one that makes or upgrades the schema. Throws UserError when the server cannot
// be reached or its database is not a shop's.
std::unique_ptr<Store> openServer(const ServerAddress& server);

} // namespace zelvor
