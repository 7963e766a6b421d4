#include "store/shopcopy.h"

#include "store/bulkload.h"
#include "store/copyin.h"
#include "store/dialect.h"
#include "store/filerows.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/units.h"

#include <QHash>
#include <QLocale>

namespace zelvor {

namespace {

// How often the copy of a large table tells how far it has come.
constexpr qint64 kRowsPerReport = 20000;
const QString kShopSettings = QStringLiteral("shopsettings");
// Made again from the copied sales, not copied.
const QString kProductSales = QStringLiteral("productsales");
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
    QSqlQuery columns = to.query(to.dialect().tableColumns());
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

// A value as the file holds it; a NULL stays NULL, as an empty text would not go into a number column.
void addValue(CopyIn& copy, const FileRows& rows, int column)
{
    switch (rows.kind(column)) {
    case FileRows::Kind::Null:
        return copy.addNull();
    case FileRows::Kind::Integer:
        return copy.addInteger(rows.integer(column));
    case FileRows::Kind::Real:
        return copy.addReal(rows.real(column));
    case FileRows::Kind::Bytes:
        return copy.addBytes(rows.bytes(column));
    case FileRows::Kind::Text:
        return copy.addText(rows.bytes(column));
    }
}

void copyTable(const Store& from, const Store& to, const QString& table, const QStringList& columns,
               CopyIn::Rows stored, const CopyProgressReport& progress)
{
    CopyProgress done{table, 0, from.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong()};
    if (progress)
        progress(done);
    // In the order the file stored them, which is the order the screens list them in.
    FileRows rows(from, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(QLatin1Char(',')), table));
    CopyIn copy(to, table, columns, stored);
    while (rows.next()) {
        for (int i = 0; i < int(columns.size()); ++i)
            addValue(copy, rows, i);
        copy.endRow();
        if (++done.rowsCopied % kRowsPerReport == 0 && progress)
            progress(done);
    }
    done.rowsCopied = copy.finish();
    if (progress)
        progress(done);
}

// The copied dates were written with the file's pattern, which every counter now shares.
void storeDatePattern(const Store& to, const QString& datePattern)
{
    to.exec(QStringLiteral("DELETE FROM shopsettings WHERE name = ?"), {kDateFormat});
    to.exec(QStringLiteral("INSERT INTO shopsettings (name, value) VALUES (?, ?)"), {kDateFormat, datePattern});
}

// What a table's amount column adds up to: its figures within the shop's range in whole units,
// which add up exactly on both engines, and how many lie beyond that range (an old shop's 1e20),
// which are compared one by one.
struct ColumnFigures {
    QString column;
    qint64 units = 0;
    qint64 beyondRange = 0;
};

struct TableFigures {
    qint64 rows = 0;
    std::vector<ColumnFigures> columns;
};

QStringList amountColumns(const Table& table)
{
    QStringList names;
    for (const Column& column : table.columns) {
        if (QLatin1String(column.type) == QLatin1String("REAL"))
            names << QLatin1String(column.name);
    }
    return names;
}

// The row count and each amount column's figures, in one row.
TableFigures tableFigures(const Store& store, const Table& table)
{
    const QStringList columns = amountColumns(table);
    QStringList figures{QStringLiteral("count(*) AS rowcount")};
    for (const QString& column : columns) {
        figures << QStringLiteral("coalesce(cast(sum(CASE WHEN %1 THEN %2 END) AS bigint), 0) AS %3_units")
                       .arg(withinRange(column), unitsOf(column), column)
                << QStringLiteral("count(CASE WHEN NOT (%1) THEN 1 END) AS %2_beyond").arg(withinRange(column), column);
    }
    QSqlQuery row = store.query(QStringLiteral("SELECT %1 FROM %2").arg(figures.join(QLatin1Char(',')), QLatin1String(table.name)));
    TableFigures found;
    if (!row.next())
        return found;
    found.rows = row.value(QStringLiteral("rowcount")).toLongLong();
    for (const QString& column : columns)
        found.columns.push_back({column, row.value(column + QStringLiteral("_units")).toLongLong(),
                                 row.value(column + QStringLiteral("_beyond")).toLongLong()});
    return found;
}

QList<double> figuresBeyondRange(const Store& store, const QString& table, const QString& column)
{
    QSqlQuery rows = store.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE NOT (%3) ORDER BY %1").arg(column, table, withinRange(column)));
    QList<double> figures;
    while (rows.next())
        figures << rows.value(column).toDouble();
    return figures;
}

QString figureText(double figure)
{
    return QString::number(figure, 'g', QLocale::FloatingPointShortest);
}

[[noreturn]] void refuseFigure(const Store& from, const QString& table, const QString& column, double figure,
                               bool lostOnServer)
{
    if (!lostOnServer)
        throw UserError(QStringLiteral("The copy does not match the file: %1.%2 is %3 in a row on the server, and no row "
                                       "of the file holds it; nothing was copied.")
                            .arg(table, column, figureText(figure)));
    const QVariant row = from.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1 LIMIT 1")
                                         .arg(from.rowKey(table), table, column),
                                     {figure});
    throw UserError(QStringLiteral("The copy does not match the file: %1.%2 is %3 in row %4 of the file, and no row on "
                                   "the server holds it; nothing was copied.")
                        .arg(table, column, figureText(figure), row.toString()));
}

// Figures too large to be added up in units must each arrive as they were.
void checkFiguresBeyondRange(const Store& from, const Store& to, const QString& table, const QString& column)
{
    const QList<double> file = figuresBeyondRange(from, table, column);
    const QList<double> server = figuresBeyondRange(to, table, column);
    for (qsizetype i = 0; i < std::max(file.size(), server.size()); ++i) {
        if (i >= server.size() || (i < file.size() && file.at(i) < server.at(i)))
            refuseFigure(from, table, column, file.at(i), true);
        if (i >= file.size() || server.at(i) < file.at(i))
            refuseFigure(from, table, column, server.at(i), false);
    }
}

void checkTable(const Store& from, const Store& to, const Table& table)
{
    const TableFigures file = tableFigures(from, table);
    const TableFigures server = tableFigures(to, table);
    const QString name = QString::fromLatin1(table.name);
    if (file.rows != server.rows)
        throw UserError(QStringLiteral("The copy does not match the file: table %1 has %2 rows on the server and %3 in "
                                       "the file; nothing was copied.")
                            .arg(name)
                            .arg(server.rows)
                            .arg(file.rows));
    for (std::size_t i = 0; i < file.columns.size(); ++i) {
        const ColumnFigures& inFile = file.columns.at(i);
        const ColumnFigures& onServer = server.columns.at(i);
        if (inFile.beyondRange > 0 || onServer.beyondRange > 0)
            checkFiguresBeyondRange(from, to, name, inFile.column);
        if (inFile.units != onServer.units)
            throw UserError(QStringLiteral("The copy does not match the file: %1.%2 adds up to %3 on the server and %4 "
                                           "in the file; nothing was copied.")
                                .arg(name, inFile.column, unitsText(onServer.units), unitsText(inFile.units)));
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
    BulkLoad load(to, copiedTables() << kProductSales);
    requireEmpty(to);
    // Only a counter started on the new database wrote here, and what it wrote is replaced.
    to.exec(QStringLiteral("DELETE FROM shopsettings"));
    load.emptyForFrozenRows();
    load.setIndexesAside();
    const QHash<QString, QStringList> columns = serverColumns(to);
    for (const QString& statement : to.dialect().pauseLedgerTotals() + to.dialect().pauseProductSales())
        to.exec(statement);
    for (const QString& table : copiedTables()) {
        copyTable(from, to, table, columns.value(table),
                  load.storesFrozen(table) ? CopyIn::Rows::Frozen : CopyIn::Rows::Plain, progress);
        const QString continuing = to.dialect().continueRowKeys(table);
        if (columns.value(table).contains(QStringLiteral("rowid")) && !continuing.isEmpty())
            to.exec(continuing);
    }
    for (const QString& statement : to.dialect().resumeLedgerTotals() + to.dialect().resumeProductSales())
        to.exec(statement);
    load.rebuildIndexes();
    storeDatePattern(to, datePattern);
    appendJournal(to, {QStringLiteral("copy to server"), from.path(), {}, {{"server", to.path()}}});
    for (const Table& table : checkedTables())
        checkTable(from, to, table);
    transaction.commit();
}

} // namespace zelvor
