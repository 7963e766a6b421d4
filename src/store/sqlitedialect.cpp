#include "store/sqlitedialect.h"

#include "store/dberror.h"
#include "store/productsales.h"
#include "store/schema.h"
#include "store/store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace zelvor {

namespace {

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(q.lastError(), sql);
}

} // namespace

QString SqliteDialect::driverName() const
{
    return QStringLiteral("QSQLITE");
}

bool SqliteDialect::connectionBad(const QSqlDatabase&) const
{
    return false;
}

QString SqliteDialect::lockBound(int) const
{
    return {};
}

// Immediate, so that a second writer on the file waits at the start instead of failing at its first write.
void SqliteDialect::begin(QSqlDatabase& db) const
{
    run(db, QStringLiteral("BEGIN IMMEDIATE"));
}

void SqliteDialect::commit(QSqlDatabase& db) const
{
    run(db, QStringLiteral("COMMIT"));
}

void SqliteDialect::rollback(QSqlDatabase& db) const
{
    run(db, QStringLiteral("ROLLBACK"));
}

QStringList SqliteDialect::prepareDatabase() const
{
    return {};
}

QString SqliteDialect::createTable(const Table& table) const
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(column.name), columnType(QLatin1String(column.type)));
    // STRICT: the file itself refuses a text in a number column, as the server always does.
    return QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")));
}

QString SqliteDialect::columnType(const QString& kind) const
{
    if (kind.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TEXT COLLATE NOCASE");
    if (kind.compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("INTEGER");
    return QStringLiteral("REAL");
}

QStringList SqliteDialect::appendOnly(const QString& table) const
{
    const QString refusal = QStringLiteral("the %1 is only ever added to").arg(table);
    return {QStringLiteral("CREATE TRIGGER %1_kept_rows BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                .arg(table, refusal),
            QStringLiteral("CREATE TRIGGER %1_kept_count BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                .arg(table, refusal)};
}

QStringList SqliteDialect::prefixIndexes() const
{
    return {};
}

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
    return {QStringLiteral("DROP TRIGGER ledgertotals_insert"), QStringLiteral("DROP TRIGGER ledgertotals_delete"),
            QStringLiteral("DROP TRIGGER ledgertotals_update"), QStringLiteral("DROP TABLE ledgertotals")};
}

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

QString trigger(const QString& name, const QString& when, const QStringList& statements)
{
    return QStringLiteral("CREATE TRIGGER %1 %2 BEGIN %3; END").arg(name, when, statements.join(QStringLiteral("; ")));
}

} // namespace

QStringList SqliteDialect::productSales() const
{
    const ProductSalesSql sql(*this, QStringLiteral(" COLLATE NOCASE"),
                              [](const QString& text) { return QStringLiteral("cast(%1 as integer)").arg(text); });
    const auto line = [&sql](const char* row, const char* sign) {
        return sql.lineChange(ProductSalesSql::ofRow(QLatin1String(row), QLatin1String(sign)));
    };
    const auto header = [&sql](const char* row, const char* sign) {
        return sql.headerChange(ProductSalesSql::ofRow(QLatin1String(row), QLatin1String(sign)));
    };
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

QString SqliteDialect::continueRowKeys(const QString&) const
{
    return {};
}

int SqliteDialect::storedVersion(const Store& store) const
{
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
QString SqliteDialect::nameKey(const QString& column) const
{
    return column;
}

// The file's NOCASE: ASCII letters only.
QString SqliteDialect::caseKey(const QString& text) const
{
    QString key = text;
    for (QChar& c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

// No round trip to save: one row to a statement prepared once, each run in a few microseconds.
int SqliteDialect::rowsPerStatement() const
{
    return 1;
}

// The file's pages read once stay in memory while the rows go in, instead of being read again
// for each row's indexes: up to 256 MB, taken only as the pages are read.
QString SqliteDialect::bulkCache(const QString& setting) const
{
    return setting.isEmpty() ? QStringLiteral("PRAGMA cache_size = -262144")
                             : QStringLiteral("PRAGMA cache_size = %1").arg(setting.toLongLong());
}

QString SqliteDialect::cacheSetting() const
{
    return QStringLiteral("PRAGMA cache_size");
}

// The file walks an index from one lower bound only: given the first page's condition, it would
// take the list's start from it in place of the last name read, and read the list from its start
// again for each page. So the bound is the index's, and the patterns are checked on the rows it gives.
std::optional<Condition> SqliteDialect::namesBelow(const QString& column, const QVariantList& patterns,
                                                   const QString& bound) const
{
    QStringList matches;
    for (qsizetype i = 0; i < patterns.size(); ++i)
        matches << startsWithUnindexed(column);
    QVariantList values{bound};
    values << patterns;
    return Condition{QStringLiteral("%1 < ? and (%2)").arg(nameKey(column), matches.join(QStringLiteral(" or "))), values};
}

QString SqliteDialect::startsWith(const QString& column) const
{
    return QStringLiteral("%1 like ?").arg(column);
}

QString SqliteDialect::startsWithUnindexed(const QString& column) const
{
    return QStringLiteral("(%1 || '') like ?").arg(column);
}

QString SqliteDialect::inNumberList(const QString& column) const
{
    return QStringLiteral("%1 in (select value from json_each(?))").arg(column);
}

// The texts need no cast: compared with a column, they take its case-blind comparison.
QString SqliteDialect::askedRows(const QStringList& kinds) const
{
    QStringList columns;
    for (qsizetype i = 0; i < kinds.size(); ++i)
        columns << (kinds.size() == 1 ? QStringLiteral("value") : QStringLiteral("value ->> %1").arg(i)) +
                       QStringLiteral(" as v%1").arg(i + 1);
    return QStringLiteral("(select %1 from json_each(?)) asked").arg(columns.join(QStringLiteral(", ")));
}

bool SqliteDialect::readsRowsAsTheyCome() const
{
    return true;
}

QString SqliteDialect::rowKey(const QString&) const
{
    return QStringLiteral("rowid");
}

QString SqliteDialect::asLineNumber(const QString& column) const
{
    return QStringLiteral("cast(%1 as text)").arg(column);
}

// The file has one writer at a time already: nothing to lock, claim or wait for.
WaitEnd SqliteDialect::waitForLock(const QSqlDatabase&, const QString&, const std::function<bool()>&) const
{
    // One writer at a time: nothing to wait for.
    return {};
}

QString SqliteDialect::lockAttempt() const
{
    return {};
}

QString SqliteDialect::lockAttempts(int) const
{
    return {};
}

QString SqliteDialect::claimStatement() const
{
    return {};
}

QString SqliteDialect::letGoStatement() const
{
    return {};
}

bool SqliteDialect::isLockTimeout(const QString&) const
{
    return false;
}

QString SqliteDialect::forUpdate() const
{
    return {};
}

bool SqliteDialect::isRetryable(const QString&) const
{
    return false;
}

QString SqliteDialect::forUpdateSkipLocked() const
{
    return {};
}

// A file has one writer at a time: a locking read never waits for another counter's rows.
WaitEnd SqliteDialect::waitForRows(const QSqlDatabase&, const QString&, const std::function<bool()>&) const
{
    return {};
}

} // namespace zelvor
