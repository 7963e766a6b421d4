#include "store/dialect.h"

#include "store/errors.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/units.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace zelvor::dialect {

namespace {

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(q.lastError(), sql);
}

// The columns a clerk finds by typing the beginning of a name.
const char* const kPrefixSearched[][2] = {
    {"productmaster", "prodname"},
    {"suppliermaster", "suppname"},
    {"companymaster", "companyname"},
};

// A ledger row's credit or debit of its kind in whole units, 0 for a row of the other kind.
QString kindUnits(const QString& row, const char* type, const char* column, const QString& compare)
{
    return QStringLiteral("CASE WHEN %1.type = '%2'%3 THEN %4 ELSE 0 END")
        .arg(row, QLatin1String(type), compare, unitsOf(QStringLiteral("coalesce(%1.%2, 0)").arg(row, QLatin1String(column))));
}

// The ledger's totals as they stand, for a table created on a ledger that already has rows.
const QString kFillTotals = QStringLiteral(
    "INSERT INTO ledgertotals (receiptunits, paymentunits) VALUES ("
    " coalesce((SELECT %1 FROM ledger WHERE type = 'receipt'), 0),"
    " coalesce((SELECT %2 FROM ledger WHERE type = 'payment'), 0))")
                                  .arg(unitsSum(QStringLiteral("credit")), unitsSum(QStringLiteral("debit")));

// SET receiptunits = ..., paymentunits = ..., counting rows out (sign '-') or in ('+').
QString totalsChange(const QString& row, const QString& sign, const QString& compare)
{
    return QStringLiteral("receiptunits = receiptunits %1 %2, paymentunits = paymentunits %1 %3")
        .arg(sign, kindUnits(row, "receipt", "credit", compare), kindUnits(row, "payment", "debit", compare));
}

QStringList sqliteLedgerTotals()
{
    const QString nocase = QStringLiteral(" COLLATE NOCASE");
    return {
        QStringLiteral("CREATE TABLE ledgertotals (receiptunits INTEGER NOT NULL, paymentunits INTEGER NOT NULL) STRICT"),
        kFillTotals,
        QStringLiteral("CREATE TRIGGER ledgertotals_insert AFTER INSERT ON ledger BEGIN UPDATE ledgertotals SET %1; END")
            .arg(totalsChange(QStringLiteral("NEW"), QStringLiteral("+"), nocase)),
        QStringLiteral("CREATE TRIGGER ledgertotals_delete AFTER DELETE ON ledger BEGIN UPDATE ledgertotals SET %1; END")
            .arg(totalsChange(QStringLiteral("OLD"), QStringLiteral("-"), nocase)),
        QStringLiteral("CREATE TRIGGER ledgertotals_update AFTER UPDATE OF type, credit, debit ON ledger BEGIN"
                       " UPDATE ledgertotals SET %1; UPDATE ledgertotals SET %2; END")
            .arg(totalsChange(QStringLiteral("OLD"), QStringLiteral("-"), nocase),
                 totalsChange(QStringLiteral("NEW"), QStringLiteral("+"), nocase)),
    };
}

QStringList serverLedgerTotals()
{
    // The one totals row is updated by every ledger write, so it also queues the counters that
    // post to the ledger at once: each running balance is counted on the totals before it.
    return {
        QStringLiteral("CREATE TABLE ledgertotals (receiptunits bigint NOT NULL, paymentunits bigint NOT NULL)"),
        kFillTotals,
        QStringLiteral("CREATE FUNCTION ledgertotals_keep() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                       "BEGIN\n"
                       "  IF TG_OP IN ('UPDATE', 'DELETE') THEN\n"
                       "    UPDATE ledgertotals SET %1;\n"
                       "  END IF;\n"
                       "  IF TG_OP IN ('UPDATE', 'INSERT') THEN\n"
                       "    UPDATE ledgertotals SET %2;\n"
                       "  END IF;\n"
                       "  RETURN NULL;\n"
                       "END\n"
                       "$$")
            .arg(totalsChange(QStringLiteral("OLD"), QStringLiteral("-"), {}),
                 totalsChange(QStringLiteral("NEW"), QStringLiteral("+"), {})),
        QStringLiteral("CREATE TRIGGER ledgertotals_keep AFTER INSERT OR DELETE OR UPDATE OF type, credit, debit ON ledger"
                       " FOR EACH ROW EXECUTE FUNCTION ledgertotals_keep()"),
    };
}

} // namespace

QString driverName(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

void begin(Engine engine, QSqlDatabase& db)
{
    // Immediate, so that a second writer on the file waits at the start instead of failing at its first write.
    if (engine == Engine::SQLite)
        return run(db, QStringLiteral("BEGIN IMMEDIATE"));
    if (!db.transaction())
        throw DbError(db.lastError(), QStringLiteral("BEGIN"));
}

void commit(Engine engine, QSqlDatabase& db)
{
    if (engine == Engine::SQLite)
        return run(db, QStringLiteral("COMMIT"));
    if (!db.commit())
        throw DbError(db.lastError(), QStringLiteral("COMMIT"));
}

void rollback(Engine engine, QSqlDatabase& db)
{
    if (engine == Engine::SQLite)
        return run(db, QStringLiteral("ROLLBACK"));
    if (!db.rollback())
        throw DbError(db.lastError(), QStringLiteral("ROLLBACK"));
}

QStringList appendOnly(Engine engine, const QString& table)
{
    const QString refusal = QStringLiteral("the %1 is only ever added to").arg(table);
    if (engine == Engine::SQLite)
        return {QStringLiteral("CREATE TRIGGER %1_kept_rows BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                    .arg(table, refusal),
                QStringLiteral("CREATE TRIGGER %1_kept_count BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, '%2'); END")
                    .arg(table, refusal)};
    return {QStringLiteral("CREATE FUNCTION %1_kept() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN RAISE EXCEPTION '%2'; END $$")
                .arg(table, refusal),
            QStringLiteral("CREATE TRIGGER %1_kept BEFORE UPDATE OR DELETE OR TRUNCATE ON %1 "
                           "FOR EACH STATEMENT EXECUTE FUNCTION %1_kept()")
                .arg(table),
            QStringLiteral("REVOKE UPDATE, DELETE, TRUNCATE ON %1 FROM PUBLIC, CURRENT_USER").arg(table)};
}

QStringList prepareDatabase(Engine engine)
{
    // Text compared without regard to case, as in the file.
    if (engine == Engine::Server)
        return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),
                QStringLiteral("CREATE TABLE schemaversion (version bigint NOT NULL)")};
    return {};
}

QString columnType(Engine engine, const QString& kind)
{
    const bool sqlite = engine == Engine::SQLite;
    if (kind.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
        return sqlite ? QStringLiteral("TEXT COLLATE NOCASE") : QStringLiteral("citext");
    if (kind.compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0)
        return sqlite ? QStringLiteral("INTEGER") : QStringLiteral("bigint");
    // Never the server's 4-byte real: amounts keep every digit a double holds.
    return sqlite ? QStringLiteral("REAL") : QStringLiteral("double precision");
}

QString createTable(Engine engine, const Table& table)
{
    QStringList columns;
    // The server keeps no order of insertion of its own; lines are listed in the order they were
    // posted. Receipts are shown whole, as stored, so they get none.
    if (engine == Engine::Server && QLatin1String(table.name) != QLatin1String("receipt"))
        columns << QStringLiteral("rowid bigint GENERATED BY DEFAULT AS IDENTITY");
    for (const Column& column : table.columns)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(column.name), columnType(engine, QLatin1String(column.type)));
    const QString create = QStringLiteral("CREATE TABLE %1 (%2)").arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")));
    // STRICT: the file itself refuses a text in a number column, as the server always does.
    return engine == Engine::SQLite ? create + QStringLiteral(" STRICT") : create;
}

QStringList prefixIndexes(Engine engine)
{
    if (engine == Engine::SQLite)
        return {};
    // Neither LIKE on a case-blind column nor ILIKE can use a b-tree index for a prefix there; the
    // folded text in byte order can, and gives the names in that order too, each name's rows in
    // the order they were stored (nulls first, as every list has them): a page is read off it from
    // where the typed letters start.
    QStringList statements;
    for (const auto& [table, column] : kPrefixSearched)
        statements << QStringLiteral("CREATE INDEX %1_%2_prefix ON %1 (%3 NULLS FIRST, rowid NULLS FIRST)")
                          .arg(QLatin1String(table), QLatin1String(column), nameKey(engine, QLatin1String(column)));
    return statements;
}

QStringList dropPrefixIndexes(Engine engine)
{
    if (engine == Engine::SQLite)
        return {};
    QStringList statements;
    for (const auto& [table, column] : kPrefixSearched)
        statements << QStringLiteral("DROP INDEX %1_%2_prefix").arg(QLatin1String(table), QLatin1String(column));
    return statements;
}

QStringList orderedListIndexes(Engine engine)
{
    if (engine == Engine::SQLite)
        return {};
    // The product list after an Add, and the registers by date and by party and date.
    QStringList statements{QStringLiteral("CREATE INDEX productmaster_listed ON productmaster"
                                          " (cmpid NULLS FIRST, psrno NULLS FIRST, rowid NULLS FIRST)")};
    for (const char* table : {"salesmain", "purchasemain"}) {
        statements << QStringLiteral("DROP INDEX %1_datkey").arg(QLatin1String(table))
                   << QStringLiteral("CREATE INDEX %1_datkey ON %1 (datkey NULLS FIRST, rowid NULLS FIRST)").arg(QLatin1String(table))
                   << QStringLiteral("DROP INDEX %1_party").arg(QLatin1String(table))
                   << QStringLiteral("CREATE INDEX %1_party ON %1 (party, datkey NULLS FIRST, rowid NULLS FIRST)")
                          .arg(QLatin1String(table));
    }
    return statements;
}

QStringList ledgerTotals(Engine engine)
{
    return engine == Engine::SQLite ? sqliteLedgerTotals() : serverLedgerTotals();
}

QStringList dropLedgerTotals(Engine engine)
{
    if (engine == Engine::SQLite)
        return {QStringLiteral("DROP TRIGGER ledgertotals_insert"), QStringLiteral("DROP TRIGGER ledgertotals_delete"),
                QStringLiteral("DROP TRIGGER ledgertotals_update"), QStringLiteral("DROP TABLE ledgertotals")};
    return {QStringLiteral("DROP TRIGGER ledgertotals_keep ON ledger"), QStringLiteral("DROP FUNCTION ledgertotals_keep()"),
            QStringLiteral("DROP TABLE ledgertotals")};
}

QStringList pauseLedgerTotals(Engine engine)
{
    if (engine == Engine::SQLite)
        return {};
    return {QStringLiteral("ALTER TABLE ledger DISABLE TRIGGER ledgertotals_keep")};
}

QStringList resumeLedgerTotals(Engine engine)
{
    if (engine == Engine::SQLite)
        return {};
    return {QStringLiteral("DELETE FROM ledgertotals"), kFillTotals,
            QStringLiteral("ALTER TABLE ledger ENABLE TRIGGER ledgertotals_keep")};
}

QString continueRowKeys(Engine engine, const QString& table)
{
    // The file's rowid always goes on after the highest one.
    if (engine == Engine::SQLite)
        return {};
    return QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'rowid'), coalesce(max(rowid), 0) + 1, false)"
                          " FROM %1")
        .arg(table);
}

int storedVersion(const Store& store)
{
    if (store.engine() == Engine::SQLite)
        return store.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (store.scalar(QStringLiteral("SELECT to_regclass('schemaversion') IS NOT NULL")).toBool())
        return store.scalar(QStringLiteral("SELECT max(version) FROM schemaversion")).toInt();
    return 0;
}

QStringList recordVersion(Engine engine, int version)
{
    if (engine == Engine::SQLite)
        return {QStringLiteral("PRAGMA user_version = %1").arg(version)};
    return {QStringLiteral("DELETE FROM schemaversion"),
            QStringLiteral("INSERT INTO schemaversion (version) VALUES (%1)").arg(version)};
}

QString tableColumns(Engine engine)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("SELECT lower(t.name) AS tablename, lower(c.name) AS columnname"
                              " FROM sqlite_schema AS t JOIN pragma_table_info(t.name) AS c WHERE t.type = 'table'");
    return QStringLiteral("SELECT lower(table_name) AS tablename, lower(column_name) AS columnname"
                          " FROM information_schema.columns WHERE table_schema = current_schema()");
}

QString nameKey(Engine engine, const QString& column)
{
    // The file's case-blind order folds the ASCII capitals and compares the rest as they are;
    // the folded text compared byte by byte orders ASCII names alike, whatever the server's collation.
    if (engine == Engine::SQLite)
        return column;
    return QStringLiteral("(lower(%1::text) COLLATE \"C\")").arg(column);
}

QString startsWith(Engine engine, const QString& column)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("%1 like ?").arg(column);
    // No escape character, as in the file: a typed backslash is a backslash.
    return QStringLiteral("%1 like lower(?) escape ''").arg(nameKey(engine, column));
}

bool joinsIndexBounds(Engine engine)
{
    return engine == Engine::Server;
}

QString startsWithUnindexed(Engine engine, const QString& column)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("(%1 || '') like ?").arg(column);
    // Not the prefix index's expression, so the index does not match it.
    return QStringLiteral("(lower(%1::text) || '') like lower(?) escape ''").arg(column);
}

QString inNumberList(Engine engine, const QString& column)
{
    if (engine == Engine::SQLite)
        return QStringLiteral("%1 in (select value from json_each(?))").arg(column);
    return QStringLiteral("%1 in (select value::bigint from json_array_elements_text(cast(? as json)))").arg(column);
}

QString lockStatement(Engine engine)
{
    return engine == Engine::SQLite ? QString() : QStringLiteral("select pg_advisory_xact_lock(hashtext($1))");
}

QString asLineNumber(Engine engine, const QString& column)
{
    return QStringLiteral("cast(%1 as %2)").arg(column, engine == Engine::SQLite ? QStringLiteral("text") : QStringLiteral("citext"));
}

QString lockAttempt(Engine engine)
{
    return engine == Engine::SQLite ? QString() : QStringLiteral("select pg_try_advisory_xact_lock(hashtext(?))");
}

// A key of its own, 64 bits wide, apart from the transaction locks' names.
QString claimStatement(Engine engine)
{
    return engine == Engine::SQLite ? QString() : QStringLiteral("select pg_try_advisory_lock(hashtextextended(?, 0))");
}

QString letGoStatement(Engine engine)
{
    return engine == Engine::SQLite ? QString() : QStringLiteral("select pg_advisory_unlock(hashtextextended(?, 0))");
}

bool isLockTimeout(Engine engine, const QString& errorNumber)
{
    return engine == Engine::Server && errorNumber == QLatin1String("55P03");
}

QString rowKey(Engine engine, const QString& table)
{
    if (engine == Engine::Server && table == QLatin1String("receipt"))
        return QStringLiteral("ctid");
    return QStringLiteral("rowid");
}

bool readsRowsAsTheyCome(Engine engine)
{
    return engine == Engine::SQLite;
}

QString forUpdate(Engine engine)
{
    // The file has one writer at a time already.
    return engine == Engine::SQLite ? QString() : QStringLiteral(" for update");
}

bool isRetryable(Engine engine, const QString& errorNumber)
{
    if (engine == Engine::SQLite)
        return false;
    return errorNumber == QLatin1String("40001") || errorNumber == QLatin1String("40P01")
        || errorNumber == QLatin1String("23505");
}

} // namespace zelvor::dialect
