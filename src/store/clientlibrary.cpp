/*
 * Finds libpq's functions by name at run time and uses them to run one statement while the caller
 * stays responsive. The constructor fills every function pointer or throws, so the methods call
 * them without null checks. runTelling sends the statement, watches the socket in short turns, may
 * have the server asked to cancel, and leaves it to collectResults to drain the connection and
 * decide how the wait ended.
 */
#include "store/clientlibrary.h"

#include "core/errors.h"

#include <poll.h>
#include <type_traits>

namespace zelvor {

// The 5 makes QLibrary look for libpq.so.5 on Linux, so the unversioned development link is not
// needed.
ClientLibrary::ClientLibrary() : m_library(QStringLiteral("pq"), 5)
{
    if (!m_library.load())
        throw UserError(QStringLiteral("The server's client library (libpq) cannot be loaded: %1. Install the "
                                       "package libpq5, then start ZELVOR again.")
                            .arg(m_library.errorString()));
    resolve(m_status, "PQstatus");
    resolve(m_sendQueryParams, "PQsendQueryParams");
    resolve(m_consumeInput, "PQconsumeInput");
    resolve(m_isBusy, "PQisBusy");
    resolve(m_socket, "PQsocket");
    resolve(m_getResult, "PQgetResult");
    resolve(m_resultStatus, "PQresultStatus");
    resolve(m_resultErrorField, "PQresultErrorField");
    resolve(m_resultErrorMessage, "PQresultErrorMessage");
    resolve(m_clear, "PQclear");
    resolve(m_getCancel, "PQgetCancel");
    resolve(m_cancel, "PQcancel");
    resolve(m_freeCancel, "PQfreeCancel");
    // This second set serves callers of calls(); a name found in both sets resolves to the same
    // function.
    resolve(m_calls.exec, "PQexec");
    resolve(m_calls.enterPipelineMode, "PQenterPipelineMode");
    resolve(m_calls.exitPipelineMode, "PQexitPipelineMode");
    resolve(m_calls.pipelineSync, "PQpipelineSync");
    resolve(m_calls.sendPrepare, "PQsendPrepare");
    resolve(m_calls.sendQueryPrepared, "PQsendQueryPrepared");
    resolve(m_calls.sendQueryParams, "PQsendQueryParams");
    resolve(m_calls.cmdStatus, "PQcmdStatus");
    resolve(m_calls.resultStatus, "PQresultStatus");
    resolve(m_calls.resultErrorField, "PQresultErrorField");
    resolve(m_calls.resultErrorMessage, "PQresultErrorMessage");
    resolve(m_calls.errorMessage, "PQerrorMessage");
    resolve(m_calls.clear, "PQclear");
    resolve(m_calls.ntuples, "PQntuples");
    resolve(m_calls.nfields, "PQnfields");
    resolve(m_calls.fname, "PQfname");
    resolve(m_calls.ftype, "PQftype");
    resolve(m_calls.getisnull, "PQgetisnull");
    resolve(m_calls.getvalue, "PQgetvalue");
    resolve(m_calls.cmdTuples, "PQcmdTuples");
    resolve(m_calls.unescapeBytea, "PQunescapeBytea");
    resolve(m_calls.freemem, "PQfreemem");
    resolve(m_calls.putCopyData, "PQputCopyData");
    resolve(m_calls.putCopyEnd, "PQputCopyEnd");
    resolve(m_calls.getResult, "PQgetResult");
}

// Function is deduced from the member's declared type, so nothing checks that the name given
// belongs to it: a mismatched pair would still compile.
template <typename Function>
void ClientLibrary::resolve(Function*& function, const char* name)
{
    function = resolved<Function>(name);
}

template <typename Function>
Function* ClientLibrary::resolved(const char* name)
{
    auto* function = reinterpret_cast<Function*>(m_library.resolve(name));
    if (!function)
        throw UserError(QStringLiteral("The server's client library (libpq) has no %1: %2")
                            .arg(QLatin1String(name), m_library.errorString()));
    return function;
}

bool ClientLibrary::connectionBad(const PGconn* connection) const
{
    return connection == nullptr || m_status(connection) == CONNECTION_BAD;
}

WaitEnd ClientLibrary::runTelling(PGconn* connection, const QByteArray& sql, const QByteArray& value,
                                  const std::function<bool()>& keepWaiting) const
{
    constexpr int kAskEveryMs = 50;
    const char* values[] = {value.constData()};
    // A null value sends no parameter, while an empty but non-null one still binds $1 to an empty
    // text.
    const int count = value.isNull() ? 0 : 1;
    if (!connection || !m_sendQueryParams(connection, sql.constData(), count, nullptr, values, nullptr, nullptr, 0))
        return {WaitEnd::Kind::Lost, {}, {}};
    bool givenUp = false;
    // PQisBusy reads nothing from the socket itself, so PQconsumeInput must come first; when that
    // fails, the loop ends and collectResults looks at the connection.
    while (m_consumeInput(connection) && m_isBusy(connection)) {
        // The cancel is requested once, but the loop goes on, because the server still has to
        // answer the statement.
        if (!givenUp && !keepWaiting()) {
            givenUp = true;
            askToStop(connection);
        }
        pollfd socket{m_socket(connection), POLLIN, 0};
        poll(&socket, 1, kAskEveryMs);
    }
    return collectResults(connection, givenUp);
}

void ClientLibrary::askToStop(PGconn* connection) const
{
    PGcancel* cancel = m_getCancel(connection);
    if (!cancel)
        return;
    char reason[256];
    m_cancel(cancel, reason, sizeof reason);
    m_freeCancel(cancel);
}

WaitEnd ClientLibrary::collectResults(PGconn* connection, bool givenUp) const
{
    WaitEnd end;
    while (PGresult* result = m_getResult(connection)) {
        // Only the first fatal error is kept, since kind is no longer Done after it; its texts are
        // copied before the result is cleared.
        if (m_resultStatus(result) == PGRES_FATAL_ERROR && end.kind == WaitEnd::Kind::Done) {
            end.kind = WaitEnd::Kind::Refused;
            end.number = QString::fromUtf8(m_resultErrorField(result, PG_DIAG_SQLSTATE));
            end.message = QString::fromUtf8(m_resultErrorMessage(result)).trimmed();
        }
        m_clear(result);
    }
    // The server's own number for a statement stopped on request.
    const QLatin1String stoppedOnRequest("57014");
    // A lost connection outranks any result. GivenUp needs both the request and 57014: the same
    // number from a statement timeout stays Refused, and a statement that finished before the
    // cancel arrived stays Done.
    if (connectionBad(connection))
        end.kind = WaitEnd::Kind::Lost;
    else if (givenUp && end.kind == WaitEnd::Kind::Refused && end.number == stoppedOnRequest)
        end.kind = WaitEnd::Kind::GivenUp;
    return end;
}

} // namespace zelvor
