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

private:
    template <typename Function>
    Function* resolved(const char* name);

    QLibrary m_library;
    decltype(&PQstatus) m_status = nullptr;
};

} // namespace zelvor
