/*
 * Runs one statement on the driver's own libpq connection without blocking in the library. The
 * statement is sent, then the loop alternates between a short wait on the socket and asking the
 * caller whether to go on. Once an answer is in or reading fails, the results are drained and
 * sorted into one of the four ends.
 */
#include "store/serverwait.h"

#include <QSqlDriver>
#include <QVariant>
#include <libpq-fe.h>
#include <poll.h>

namespace zelvor {

namespace {

constexpr int kAskEveryMs = 50;

PGconn* clientConnection(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    const char* type = handle.typeName();
    if (!handle.isValid() || (qstrcmp(type, "PGconn*") != 0 && qstrcmp(type, "pg_conn*") != 0))
        return nullptr;
    // The variant holds the pointer itself, so its data is the address of a PGconn*.
    return *static_cast<PGconn* const*>(handle.constData());
}

void askServerToStop(PGconn* connection)
{
    PGcancel* cancel = PQgetCancel(connection);
    if (!cancel)
        return;
    char reason[256];
    PQcancel(cancel, reason, sizeof reason);
    PQfreeCancel(cancel);
}

// Every result of the statement is read, so that the driver finds the connection idle again.
ServerRunEnd collectResults(PGconn* connection, bool givenUp)
{
    ServerRunEnd end;
    while (PGresult* result = PQgetResult(connection)) {
        // Only the first error is kept; a later one does not replace its number and message.
        if (PQresultStatus(result) == PGRES_FATAL_ERROR && end.kind == ServerRunEnd::Kind::Done) {
            end.kind = ServerRunEnd::Kind::Refused;
            end.number = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE));
            end.message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
        }
        PQclear(result);
    }
    // Checked after the results, so a lost connection outranks a refusal read on the way.
    if (PQstatus(connection) == CONNECTION_BAD)
        end.kind = ServerRunEnd::Kind::Lost;
    else if (givenUp && end.kind == ServerRunEnd::Kind::Refused && end.number == QLatin1String("57014"))
        end.kind = ServerRunEnd::Kind::GivenUp;
    return end;
}

} // namespace

ServerRunEnd runTelling(const QSqlDatabase& db, const QString& sql, const QString& value,
                        const std::function<bool()>& keepWaiting)
{
    PGconn* connection = clientConnection(db);
    const QByteArray text = sql.toUtf8();
    const QByteArray bound = value.toUtf8();
    const char* values[] = {bound.constData()};
    if (!connection || !PQsendQueryParams(connection, text.constData(), 1, nullptr, values, nullptr, nullptr, 0))
        return {ServerRunEnd::Kind::Lost, {}, {}};
    bool givenUp = false;
    for (;;) {
        if (!PQconsumeInput(connection))
            break;
        if (!PQisBusy(connection))
            break;
        // After the first no, the caller is not asked again, and the loop goes on until the server
        // answers the cancelled statement.
        if (!givenUp && !keepWaiting()) {
            givenUp = true;
            askServerToStop(connection);
        }
        pollfd socket{PQsocket(connection), POLLIN, 0};
        poll(&socket, 1, kAskEveryMs);
    }
    return collectResults(connection, givenUp);
}

bool serverConnectionBad(const QSqlDatabase& db)
{
    PGconn* connection = clientConnection(db);
    return connection == nullptr || PQstatus(connection) == CONNECTION_BAD;
}

} // namespace zelvor
