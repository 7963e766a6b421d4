#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace zelvor {

// How a statement run by runTelling ended: done, given up by the clerk, refused by the server
// (its error number and message), or cut off with the connection.
struct ServerRunEnd {
    enum class Kind { Done, GivenUp, Refused, Lost };
    Kind kind = Kind::Done;
    QString number;
    QString message;
};

// Runs sql ($1 bound to value) on the server connection of db without blocking the program while
// the server waits: keepWaiting is asked every few hundredths of a second (a window can show and
// take its Cancel meanwhile), and when it says no, the server is asked to stop the statement.
ServerRunEnd runTelling(const QSqlDatabase& db, const QString& sql, const QString& value,
                        const std::function<bool()>& keepWaiting);

// Whether the server closed db's connection: the driver does not notice, the client library does.
bool serverConnectionBad(const QSqlDatabase& db);

} // namespace zelvor
