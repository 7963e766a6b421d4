#pragma once

#include <QLibrary>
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

    // The calls the store makes itself: statements kept prepared, their results read, rows copied in.
    struct Calls {
        decltype(&PQprepare) prepare = nullptr;
        decltype(&PQexecPrepared) execPrepared = nullptr;
        decltype(&PQexec) exec = nullptr;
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
    template <typename Pointer>
    void resolve(Pointer& call, const char* name);

    QLibrary m_library;
    decltype(&PQstatus) m_status = nullptr;
    Calls m_calls;
};

} // namespace zelvor
