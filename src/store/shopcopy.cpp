#include "store/shopcopy.h"

#include "store/dialect.h"
#include "store/errors.h"
#include "store/journal.h"
#include "store/productsales.h"
#include "store/schema.h"
#include "store/store.h"

#include <QHash>
#include <cmath>

namespace zelvor {

namespace {

// Rows sent in one statement: few round trips to the server, few values in each statement.
constexpr int kRowsPerStatement = 400;
const QString kShopSettings = QStringLiteral("shopsettings");
const QString kDateFormat = QStringLiteral("dateformat");

// The tables whose rows are counted and added up on both sides before the copy is kept.
std::vector<Table> checkedTables()
{
    std::vector<Table> tables = schemaTables();
    const std::vector<Table>& day = countersDayTables();
    tables.insert(tables.end(), day.begin(), day.end());
    return tables;
}

// The tables whose rows are the shop's; the ledger's totals are counted again on the server.
QStringList copiedTables()
{
    QStringList tables;
    for (const Table& table : checkedTables())
        tables << QString::fromLatin1(table.name);
    return tables << kShopSettings << QStringLiteral("users") << QStringLiteral("journal");
}

// Each table's columns as the program made them on the server, its row key included.
QHash<QString, QStringList> serverColumns(const Store& to)
{
    QSqlQuery columns = to.query(dialect::tableColumns(to.engine()));
    QHash<QString, QStringList> found;
    while (columns.next())
        found[columns.value(QStringLiteral("tablename")).toString()]
            << columns.value(QStringLiteral("columnname")).toString();
    return found;
}

void requireEmpty(const Store& to)
{
    for (const QString& name : copiedTables()) {
        if (name == kShopSettings)
            continue;
        if (to.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1) AS anyrow").arg(name)).toInt() > 0)
            throw UserError(QStringLiteral("The database on the server %1 already holds a shop (its table %2 has rows); "
                                           "nothing was copied. Copy into a new, empty database.")
                                .arg(to.path(), name));
    }
}

QString insertStatement(const QString& table, const QStringList& columns, int rows)
{
    QStringList marks(columns.size(), QStringLiteral("?"));
    const QString row = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(table, columns.join(QLatin1Char(',')), QStringList(rows, row).join(QLatin1Char(',')));
}

void copyTable(const Store& from, const Store& to, const QString& table, const QStringList& columns,
               const CopyProgressReport& progress)
{
    CopyProgress done{table, 0, from.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong()};
    if (progress)
        progress(done);
    // In the order the file stored them, which is the order the screens list them in.
    QSqlQuery rows = from.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QLatin1Char(',')), table));
    RepeatedStatement fullBatch(to, insertStatement(table, columns, kRowsPerStatement));
    QVariantList values;
    int rowsWaiting = 0;
    const auto send = [&] {
        if (rowsWaiting == kRowsPerStatement)
            fullBatch.exec(values);
        else
            to.exec(insertStatement(table, columns, rowsWaiting), values);
        done.rowsCopied += rowsWaiting;
        values.clear();
        rowsWaiting = 0;
        if (progress)
            progress(done);
    };
    while (rows.next()) {
        // A NULL stays NULL: an empty text would not go into a number column.
        for (const QString& column : columns)
            values << (rows.isNull(column) ? QVariant() : rows.value(column));
        if (++rowsWaiting == kRowsPerStatement)
            send();
    }
    if (rowsWaiting > 0)
        send();
}

// The copied dates were written with the file's pattern, which every counter now shares.
void storeDatePattern(const Store& to, const QString& datePattern)
{
    to.exec(QStringLiteral("DELETE FROM shopsettings WHERE name = ?"), {kDateFormat});
    to.exec(QStringLiteral("INSERT INTO shopsettings (name, value) VALUES (?, ?)"), {kDateFormat, datePattern});
}

// The row count and the totals of a table's amount columns, in one row.
QVariantList tableFigures(const Store& store, const Table& table)
{
    QStringList figures{QStringLiteral("count(*)")};
    for (const Column& column : table.columns) {
        if (QLatin1String(column.type) == QLatin1String("REAL"))
            figures << QStringLiteral("coalesce(sum(%1), 0)").arg(QLatin1String(column.name));
    }
    QSqlQuery row = store.query(QStringLiteral("SELECT %1 FROM %2").arg(figures.join(QLatin1Char(',')), QLatin1String(table.name)));
    QVariantList values;
    if (row.next()) {
        for (int i = 0; i < figures.size(); ++i)
            values << row.value(i);
    }
    return values;
}

// Sums of the same amounts added in another order may differ in their last digits.
bool sameTotal(double a, double b)
{
    return std::abs(a - b) <= 0.005 + 1e-9 * (std::abs(a) + std::abs(b));
}

void checkTable(const Store& from, const Store& to, const Table& table)
{
    const QVariantList file = tableFigures(from, table);
    const QVariantList server = tableFigures(to, table);
    const QString name = QString::fromLatin1(table.name);
    if (file.isEmpty() || server.size() != file.size() || file.first().toLongLong() != server.first().toLongLong())
        throw UserError(QStringLiteral("The copy does not match the file: table %1 has %2 rows on the server and %3 in "
                                       "the file; nothing was copied.")
                            .arg(name, server.value(0).toString(), file.value(0).toString()));
    int figure = 1;
    for (const Column& column : table.columns) {
        if (QLatin1String(column.type) != QLatin1String("REAL"))
            continue;
        const double fileTotal = file.at(figure).toDouble();
        const double serverTotal = server.at(figure).toDouble();
        ++figure;
        if (!sameTotal(fileTotal, serverTotal))
            throw UserError(QStringLiteral("The copy does not match the file: %1.%2 adds up to %3 on the server and %4 "
                                           "in the file; nothing was copied.")
                                .arg(name, QLatin1String(column.name), QString::number(serverTotal, 'f', 2),
                                     QString::number(fileTotal, 'f', 2)));
    }
}

} // namespace

void copyShop(const Store& from, const Store& to, const QString& datePattern, const CopyProgressReport& progress)
{
    // Held for the copy and then let go of unchanged: every table is read as of one moment, and
    // a counter still at work on the file is refused its writes (and says so) instead of keying
    // what the server would never see.
    const Transaction fileHeld(from);
    Transaction transaction(to);
    requireEmpty(to);
    // Only a counter started on the new database wrote here, and what it wrote is replaced.
    to.exec(QStringLiteral("DELETE FROM shopsettings"));
    const QHash<QString, QStringList> columns = serverColumns(to);
    for (const QString& statement : dialect::pauseLedgerTotals(to.engine()) + pauseProductSales(to.engine()))
        to.exec(statement);
    for (const QString& table : copiedTables()) {
        copyTable(from, to, table, columns.value(table), progress);
        const QString continuing = dialect::continueRowKeys(to.engine(), table);
        if (columns.value(table).contains(QStringLiteral("rowid")) && !continuing.isEmpty())
            to.exec(continuing);
    }
    for (const QString& statement : dialect::resumeLedgerTotals(to.engine()) + resumeProductSales(to.engine()))
        to.exec(statement);
    storeDatePattern(to, datePattern);
    appendJournal(to, {QStringLiteral("copy to server"), from.path(), {}, {{"server", to.path()}}});
    for (const Table& table : checkedTables())
        checkTable(from, to, table);
    transaction.commit();
}

} // namespace zelvor
