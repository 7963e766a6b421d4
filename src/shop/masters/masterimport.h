#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace zelvor {

class Store;

// The masters a CSV file can fill.
enum class Master { Products, Parties, Companies };

// By the name the command line and the screens use: products, parties or companies.
std::optional<Master> masterNamed(const QString& name);
QString masterName(Master master);
// The columns of the master's CSV file, in the order its template and its table's export give them.
QStringList masterColumns(Master master);

// A row the import will not add, with the line of the file it starts on.
struct RefusedRow {
    int line = 0;
    QString reason;
};

// What an import found: the rows it adds (in masterColumns order), the rows it refuses, and
// whether it wrote them.
struct ImportReport {
    QVector<QStringList> added;
    QVector<RefusedRow> refused;
    bool written = false;
};

// Told after each row is checked: how many rows are checked, of how many.
using ImportProgress = std::function<void(qsizetype checked, qsizetype rows)>;

// Checks every row of a master's CSV file as the master's screen checks a Save (a name, item
// code or ID already stored or earlier in the file, a serial number or ID that is no whole
// number), and a figure column (a product's mrp, wr and rate) that is neither empty nor one
// figure of the shop, the file's first line naming its columns. With write, and only when no row
// is refused, adds the rows in one transaction; otherwise nothing is written.
ImportReport importMaster(const Store& store, Master master, const QByteArray& csv, bool write,
                          const ImportProgress& progress = {});

} // namespace zelvor
