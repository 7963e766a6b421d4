#pragma once

#include <QString>
#include <functional>

namespace zelvor {

class Store;

// How far a copy has come: rowsCopied of the rowsInTable rows of table.
struct CopyProgress {
    QString table;
    qint64 rowsCopied = 0;
    qint64 rowsInTable = 0;
};
using CopyProgressReport = std::function<void(const CopyProgress&)>;

// Copies every table of a shop on the file into a shop database on a server whose tables hold
// no rows yet (a new one, with its schema made by openServer), in one transaction on the server.
// Each row keeps its place in its table, the running numbers go on after the copied ones, and
// datePattern becomes the shop's date pattern, the one the copied dates were written with. Before
// the transaction is committed, the row count and the total of every amount column of each
// table are compared with the file's, exactly: the total in whole ten-thousandths, and each
// figure beyond the shop's range (10^14 and more, which no sum in units holds) on its own. No one writes to the file while it is copied, and it is
// left as it was. Throws UserError, with nothing written to the server, when
// its tables are not empty or a check fails.
void copyShop(const Store& from, const Store& to, const QString& datePattern, const CopyProgressReport& progress = {});

} // namespace zelvor
