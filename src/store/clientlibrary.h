#pragma once

#include "store/waitend.h"

#include <QByteArray>
#include <QLibrary>
#include <functional>
#include <libpq-fe.h>

namespace zelvor {

// The server's client library, opened when a shop on a server is first reached. The program does
// not link it: a shop on its file would load it, and the thirty libraries it brings, at every start.
// The server's driver loads the same library, so on a server it is opened once.
class ClientLibrary {
public:
    // Opens the library; a UserError says why it cannot be.
    ClientLibrary();

    // Whether the server closed the connection: the driver does not notice, the library does.
    bool connectionBad(const PGconn* connection) const;
    // Runs sql ($1 bound to value; no value when it is null) without blocking the program while the server waits:
    // keepWaiting is asked every few hundredths of a second (a window can show and take its Cancel
    // meanwhile), and when it says no, the server is asked to stop the statement.
    WaitEnd runTelling(PGconn* connection, const QByteArray& sql, const QByteArray& value,
                       const std::function<bool()>& keepWaiting) const;

    // The calls the store makes itself: statements kept prepared and sent several to a round trip,
    // their results read, rows copied in.
    struct Calls {
        decltype(&PQexec) exec = nullptr;
        decltype(&PQenterPipelineMode) enterPipelineMode = nullptr;
        decltype(&PQexitPipelineMode) exitPipelineMode = nullptr;
        decltype(&PQpipelineSync) pipelineSync = nullptr;
        decltype(&PQsendPrepare) sendPrepare = nullptr;
        decltype(&PQsendQueryPrepared) sendQueryPrepared = nullptr;
        decltype(&PQsendQueryParams) sendQueryParams = nullptr;
        decltype(&PQcmdStatus) cmdStatus = nullptr;
        decltype(&PQresultStatus) resultStatus = nullptr;
        decltype(&PQresultErrorField) resultErrorField = nullptr;
        decltype(&PQresultErrorMessage) resultErrorMessage = nullptr;
        decltype(&PQerrorMessage) errorMessage = nullptr;
        decltype(&PQclear) clear = nullptr;
        decltype(&PQntuples) ntuples = nullptr;
        decltype(&PQnfields) nfields = nullptr;
        decltype(&PQfname) fname = nullptr;
        decltype(&PQftype) ftype = nullptr;
        decltype(&PQgetisnull) getisnull = nullptr;
        decltype(&PQgetvalue) getvalue = nullptr;
        decltype(&PQcmdTuples) cmdTuples = nullptr;
        decltype(&PQunescapeBytea) unescapeBytea = nullptr;
        decltype(&PQfreemem) freemem = nullptr;
        decltype(&PQputCopyData) putCopyData = nullptr;
        decltype(&PQputCopyEnd) putCopyEnd = nullptr;
        decltype(&PQgetResult) getResult = nullptr;
    };
    const Calls& calls() const { return m_calls; }

private:
    template <typename Function>
    Function* resolved(const char* name);
    template <typename Function>
    void resolve(Function*& function, const char* name);
    void askToStop(PGconn* connection) const;
    // Every result of the statement is read, so that the driver finds the connection idle again.
    WaitEnd collectResults(PGconn* connection, bool givenUp) const;

    QLibrary m_library;
    decltype(&PQstatus) m_status = nullptr;
    decltype(&PQsendQueryParams) m_sendQueryParams = nullptr;
    decltype(&PQconsumeInput) m_consumeInput = nullptr;
    decltype(&PQisBusy) m_isBusy = nullptr;
    decltype(&PQsocket) m_socket = nullptr;
    decltype(&PQgetResult) m_getResult = nullptr;
    decltype(&PQresultStatus) m_resultStatus = nullptr;
    decltype(&PQresultErrorField) m_resultErrorField = nullptr;
    decltype(&PQresultErrorMessage) m_resultErrorMessage = nullptr;
    decltype(&PQclear) m_clear = nullptr;
    decltype(&PQgetCancel) m_getCancel = nullptr;
    decltype(&PQcancel) m_cancel = nullptr;
    decltype(&PQfreeCancel) m_freeCancel = nullptr;
    Calls m_calls;
};

} // namespace zelvor
