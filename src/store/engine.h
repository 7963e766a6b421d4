#pragma once

#include <QString>

namespace zelvor {

// Where a shop's data lives: the SQLite file beside the program, or one database server that
// several counters share.
enum class Engine { SQLite, Server };

// How to reach a shop's database on a server. The password travels only to the server.
struct ServerAddress {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;

    // Host, port, database and user, for messages; never the password.
    QString described() const;
};

} // namespace zelvor
