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
