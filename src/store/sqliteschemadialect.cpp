// The file's spelling of the shop's schema: its tables, indexes and the triggers that keep the totals.
#include "store/sqlitedialect.h"

#include "store/productsales.h"
#include "store/schema.h"
#include "store/store.h"

namespace zelvor {

QStringList SqliteDialect::prepareDatabase() const
{
    return {};
}

QString SqliteDialect::createTable(const Table& table) const
{
    QStringList columns;
    // Joins name and engine type in the table's own column order: a column "amount" of kind
    // "integer" becomes "amount INTEGER".
    for (const Column& column : table.columns)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(column.name), columnType(QLatin1String(column.type)));
    // STRICT: the file itself refuses a text in a number column, as the server always does.
    return QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")));
}

// The result goes into a STRICT table, which accepts only a few type names, so a new kind must map
// to one of those. A kind that is neither text nor integer becomes REAL.
QString SqliteDialect::columnType(const QString& kind) const
{
    // The collation belongs to the column, so comparisons, sorting and indexes on it ignore ASCII
    // case without each query asking for it.
    if (kind.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TEXT COLLATE NOCASE");
    if (kind.compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("INTEGER");
    return QStringLiteral("REAL");
}

QStringList SqliteDialect::appendOnly(const QString& table) const
{
    // Stands between single quotes in the trigger's text, so neither the wording nor the table's
    // name may contain an apostrophe.
    const QString refusal = QStringLiteral("the %1 is only ever added to").arg(table);
    // ABORT undoes the refused statement and leaves the surrounding transaction open; the caller
    // sees the refusal as the statement's error. For "ledger" the triggers are ledger_kept_rows,
    // against updates, and ledger_kept_count, against deletes.
    return {QStringLiteral("CREATE TRIGGER %1_kept_rows BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                .arg(table, refusal),
            QStringLiteral("CREATE TRIGGER %1_kept_count BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                .arg(table, refusal)};
}

QStringList SqliteDialect::prefixIndexes() const
{
    return {};
}

// Matches prefixIndexes, which creates nothing here: if one gains an index, the other must drop
// it.
QStringList SqliteDialect::dropPrefixIndexes() const
{
    return {};
}

QStringList SqliteDialect::orderedListIndexes() const
{
    return {};
}

QStringList SqliteDialect::ledgerTotals() const
{
    const QString nocase = QStringLiteral(" COLLATE NOCASE");
    // The table has to exist before it is filled, and the triggers count only changes made after
    // they exist, so no ledger row may be written between the fill and the last trigger. An update
    // takes off the old row and then adds the new one: a credit changed from 40 to 55 leaves as 40
    // and comes back as 55, and a changed type is handled by the same two steps.
    return {
        QStringLiteral("CREATE TABLE ledgertotals (receiptunits INTEGER NOT NULL, paymentunits INTEGER NOT NULL) STRICT"),
        fillLedgerTotals(),
        QStringLiteral("CREATE TRIGGER ledgertotals_insert AFTER INSERT ON ledger BEGIN UPDATE ledgertotals SET %1; END")
            .arg(ledgerTotalsChange(QStringLiteral("NEW"), QStringLiteral("+"), nocase)),
        QStringLiteral("CREATE TRIGGER ledgertotals_delete AFTER DELETE ON ledger BEGIN UPDATE ledgertotals SET %1; END")
            .arg(ledgerTotalsChange(QStringLiteral("OLD"), QStringLiteral("-"), nocase)),
        QStringLiteral("CREATE TRIGGER ledgertotals_update AFTER UPDATE OF type, credit, debit ON ledger BEGIN"
                       " UPDATE ledgertotals SET %1; UPDATE ledgertotals SET %2; END")
            .arg(ledgerTotalsChange(QStringLiteral("OLD"), QStringLiteral("-"), nocase),
                 ledgerTotalsChange(QStringLiteral("NEW"), QStringLiteral("+"), nocase)),
    };
}

QStringList SqliteDialect::dropLedgerTotals() const
{
    // The triggers sit on ledger, not on ledgertotals, so dropping the table alone would leave
    // them behind and the next ledger insert would fail on the missing table.
    return {QStringLiteral("DROP TRIGGER ledgertotals_insert"), QStringLiteral("DROP TRIGGER ledgertotals_delete"),
            QStringLiteral("DROP TRIGGER ledgertotals_update"), QStringLiteral("DROP TABLE ledgertotals")};
}

// With nothing to pause, the triggers go on counting row by row during bulk work, and
// resumeLedgerTotals has nothing to recount.
QStringList SqliteDialect::pauseLedgerTotals() const
{
    return {};
}

QStringList SqliteDialect::resumeLedgerTotals() const
{
    return {};
}

// The file's rowid always goes on after the highest one.
namespace {

// Statements must come without a closing semicolon, since the join and the ending supply them: a
// and b give "BEGIN a; b; END". The list must not be empty, because SQLite refuses a trigger
// without a statement.
QString trigger(const QString& name, const QString& when, const QStringList& statements)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3; END").arg(name, when, statements.join(QStringLiteral("; ")));
}

} // namespace

QStringList SqliteDialect::productSales() const
{
    const ProductSalesSql sql(*this, QStringLiteral(" COLLATE NOCASE"),
                              [](const QString& text) { return QStringLiteral("cast(%1 as integer)").arg(text); });
    // The sign says whether the row's share is added ("1") or taken off ("-1"); OLD exists only in
    // update and delete triggers, NEW only in insert and update ones.
    const auto line = [&sql](const char* row, const char* sign) {
        return sql.lineChange(ProductSalesSql::ofRow(QLatin1String(row), QLatin1String(sign)));
    };
    const auto header = [&sql](const char* row, const char* sign) {
        return sql.headerChange(ProductSalesSql::ofRow(QLatin1String(row), QLatin1String(sign)));
    };
    // Both sales and salesmain feed the totals, so each has its own three triggers. The update
    // triggers fire only for the columns they list; a column the totals come to depend on must be
    // added there, or its changes go uncounted. WITHOUT ROWID requires the created table to
    // declare a primary key.
    return {
        sql.createTable(QStringLiteral(" STRICT, WITHOUT ROWID")),
        sql.fill(),
        trigger(QStringLiteral("productsales_lineinsert"), QStringLiteral("AFTER INSERT ON sales"), line("NEW", "1")),
        trigger(QStringLiteral("productsales_linedelete"), QStringLiteral("AFTER DELETE ON sales"), line("OLD", "-1")),
        trigger(QStringLiteral("productsales_lineupdate"),
                QStringLiteral("AFTER UPDATE OF invoice, trans, prodname, amount ON sales"),
                line("OLD", "-1") + line("NEW", "1")),
        trigger(QStringLiteral("productsales_headerinsert"), QStringLiteral("AFTER INSERT ON salesmain"),
                header("NEW", "1")),
        trigger(QStringLiteral("productsales_headerdelete"), QStringLiteral("AFTER DELETE ON salesmain"),
                header("OLD", "-1")),
        trigger(QStringLiteral("productsales_headerupdate"),
                QStringLiteral("AFTER UPDATE OF invoice, trans, datkey ON salesmain"),
                header("OLD", "-1") + header("NEW", "1")),
    };
}

QStringList SqliteDialect::pauseProductSales() const
{
    return {};
}

QStringList SqliteDialect::resumeProductSales() const
{
    return {};
}

// After rows stored with keys up to 41 the next one gets 42, so there is no counter to move on and
// the text stays empty.
QString SqliteDialect::continueRowKeys(const QString&) const
{
    return {};
}

int SqliteDialect::storedVersion(const Store& store) const
{
    // SQLite keeps this number in the file's header, and it is 0 in a file where it was never set.
    return store.scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

QStringList SqliteDialect::recordVersion(int version) const
{
    return {QStringLiteral("PRAGMA user_version = %1").arg(version)};
}

QString SqliteDialect::tableColumns() const
{
    return QStringLiteral("SELECT lower(t.name) AS tablename, lower(c.name) AS columnname"
                          " FROM sqlite_schema AS t JOIN pragma_table_info(t.name) AS c WHERE t.type = 'table'");
}

// The case-blind order folds the ASCII capitals and compares the rest as they are.

} // namespace zelvor
