#include "store/clientlibrary.h"

#include "core/errors.h"

#include <type_traits>

namespace zelvor {

ClientLibrary::ClientLibrary() : m_library(QStringLiteral("pq"), 5)
{
    if (!m_library.load())
        throw UserError(QStringLiteral("The server's client library (libpq) cannot be loaded: %1. Install the "
                                       "package libpq5, then start ZELVOR again.")
                            .arg(m_library.errorString()));
    m_status = resolved<std::remove_pointer_t<decltype(m_status)>>("PQstatus");
    resolve(m_calls.prepare, "PQprepare");
    resolve(m_calls.execPrepared, "PQexecPrepared");
    resolve(m_calls.exec, "PQexec");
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

template <typename Pointer>
void ClientLibrary::resolve(Pointer& call, const char* name)
{
    call = resolved<std::remove_pointer_t<Pointer>>(name);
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

} // namespace zelvor
