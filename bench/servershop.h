#pragma once

#include "generator.h"
#include "shopsize.h"

#include "store/engine.h"

#include <QString>

namespace zelvor::bench {

// A database server as a state file of scripts/test-server describes it ("host port user ...",
// one line; a line written by hand names any other server), connected to its maintenance
// database. The password comes from PGPASSWORD, else it is the test cluster's.
ServerAddress serverFromStateFile(const QString& stateFile);

// The server database that holds the bench's shop of that size.
QString serverShopName(const ShopSize& size);

// A generated shop's copy on a server.
struct ServerShop {
    ServerAddress address; // the shop's own database
    // Seconds spent copying it in this run (0 when reused as it was).
    double preparedSeconds = 0;
    bool copied = false;
};

// The copy of the SQLite shop `file` in the server database `database`. A finished copy is reused
// (its schema brought up to date and today's vouchers added, as the file's are) unless `fresh`
// or the file was generated anew in this run; otherwise the database is made again, empty, and
// the file copied into it in one transaction. `server` is where the database is made from.
ServerShop prepareServerShop(const ServerAddress& server, const QString& database, const ShopFolder& file,
                             const ShopSize& size, bool fresh, const Progress& progress);

} // namespace zelvor::bench
