#include "store/serverdialect.h"

#include "store/dberror.h"
#include "store/productsales.h"
#include "store/schema.h"
#include "store/serverstatements.h"
#include "store/store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>

namespace zelvor {

namespace {

// Letters typed and the one wildcard after them, all ASCII: every name that begins with them lies
// between them and their bound, whichever way the engine folds the other letters' case.
bool isPlainAsciiPrefix(const QString& pattern)
{
    if (!pattern.endsWith(QLatin1Char('%')))
        return false;
    const QString letters = pattern.chopped(1);
    return !letters.isEmpty() && std::all_of(letters.begin(), letters.end(), [](QChar c) {
        return c.unicode() < 128 && c != QLatin1Char('%') && c != QLatin1Char('_');
    });
}

} // namespace

QString ServerDialect::driverName() const
{
    return QStringLiteral("QPSQL");
}

bool ServerDialect::connectionBad(const QSqlDatabase& db) const
{
    return m_client.connectionBad(connectionHandle(db));
}

QString ServerDialect::lockBound(int ms) const
{
    return QStringLiteral("SET lock_timeout = %1").arg(ms);
}

// BEGIN goes with the transaction's first statement, a round trip saved.
void ServerDialect::begin(QSqlDatabase&) const
{
    m_statements.queueBegin();
}

// The changes still waiting go with the COMMIT; the first one refused is the one named.
void ServerDialect::commit(QSqlDatabase& db) const
{
    const QSqlQuery done = m_statements.commit(db);
    if (done.lastError().isValid())
        throw DbError(done.lastError(), done.lastQuery());
}

// What never reached the server needs no undoing there.
void ServerDialect::rollback(QSqlDatabase& db) const
{
    if (m_statements.dropQueued() && !db.rollback())
        throw DbError(db.lastError(), QStringLiteral("ROLLBACK"));
}

// Text compared without regard to case, as in the file.
QString ServerDialect::nameKey(const QString& column) const
{
    return QStringLiteral("(lower(%1::text) COLLATE \"C\")").arg(column);
}

// The server's lower(), which follows the database's locale, taken as Unicode's lower case: the
// two agree on the letters a shop's names hold.
QString ServerDialect::caseKey(const QString& text) const
{
    return text.toLower();
}

// Few round trips, and few values to a statement.
int ServerDialect::rowsPerStatement() const
{
    return 256;
}

// The server keeps its own cache and writes its own pages.
QVector<BulkSetting> ServerDialect::bulkSettings() const
{
    return {};
}

// The server narrows its walk of an index by every bound a statement puts on the key: the names
// between the last one read and the bound are a range it reckons with, so that it walks the index
// in order instead of sorting the rest.
std::optional<Condition> ServerDialect::namesBelow(const QString& column, const QVariantList& patterns,
                                                   const QString& bound) const
{
    if (!std::all_of(patterns.begin(), patterns.end(), [](const QVariant& p) { return isPlainAsciiPrefix(p.toString()); }))
        return std::nullopt;
    return Condition{QStringLiteral("%1 < ?").arg(nameKey(column)), {bound}};
}

// No escape character, as in the file: a typed backslash is a backslash.
QString ServerDialect::startsWith(const QString& column) const
{
    return QStringLiteral("%1 like lower(?) escape ''").arg(nameKey(column));
}

// Not the prefix index's expression, so the index does not match it.
QString ServerDialect::startsWithUnindexed(const QString& column) const
{
    return QStringLiteral("(lower(%1::text) || '') like lower(?) escape ''").arg(column);
}

QString ServerDialect::inNumberList(const QString& column) const
{
    return QStringLiteral("%1 in (select value::bigint from json_array_elements_text(cast(? as json)))").arg(column);
}

QString ServerDialect::askedRows(const QStringList& kinds) const
{
    QStringList columns;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const QString type = kinds.at(i) == QLatin1String("text") ? QStringLiteral("citext") : QStringLiteral("bigint");
        const QString value = kinds.size() == 1 ? QStringLiteral("value") : QStringLiteral("value->>%1").arg(i);
        columns << QStringLiteral("cast(%1 as %2) as v%3").arg(value, type).arg(i + 1);
    }
    const QString elements = kinds.size() == 1 ? QStringLiteral("json_array_elements_text") : QStringLiteral("json_array_elements");
    return QStringLiteral("(select %1 from %2(cast(? as json))) asked").arg(columns.join(QStringLiteral(", ")), elements);
}

bool ServerDialect::readsRowsAsTheyCome() const
{
    return false;
}

// The receipt table has no rowid here (no screen writes it, so its rows keep their place).
QString ServerDialect::rowKey(const QString& table) const
{
    return table == QLatin1String("receipt") ? QStringLiteral("ctid") : QStringLiteral("rowid");
}

QString ServerDialect::asLineNumber(const QString& column) const
{
    return QStringLiteral("cast(%1 as citext)").arg(column);
}

WaitEnd ServerDialect::waitForLock(const QSqlDatabase& db, const QString& name,
                                   const std::function<bool()>& keepWaiting) const
{
    PGconn* connection = connectionHandle(db);
    if (!connection)
        return {WaitEnd::Kind::Lost, {}, {}};
    return m_client.runTelling(connection,
                               QByteArrayLiteral("select pg_advisory_xact_lock(hashtext($1))"), name.toUtf8(),
                               keepWaiting);
}

WaitEnd ServerDialect::waitForRows(const QSqlDatabase& db, const QString& sql,
                                   const std::function<bool()>& keepWaiting) const
{
    PGconn* connection = connectionHandle(db);
    if (!connection)
        return {WaitEnd::Kind::Lost, {}, {}};
    return m_client.runTelling(connection, sql.toUtf8(), QByteArray(), keepWaiting);
}

QString ServerDialect::forUpdateSkipLocked() const
{
    return QStringLiteral(" for update skip locked");
}

QString ServerDialect::lockAttempt() const
{
    return QStringLiteral("select pg_try_advisory_xact_lock(hashtext(?))");
}

QString ServerDialect::lockAttempts(int count) const
{
    // A CASE tries its conditions in order and stops at the first that holds: no lock is taken
    // after one that another counter holds, so the order of every action's locks is kept.
    QString cases;
    for (int taken = 0; taken < count; ++taken)
        cases += QStringLiteral("when not pg_try_advisory_xact_lock(hashtext(?)) then %1 ").arg(taken);
    return QStringLiteral("select case %1else %2 end").arg(cases).arg(count);
}

// A key of its own, 64 bits wide, apart from the transaction locks' names.
QString ServerDialect::claimStatement() const
{
    return QStringLiteral("select pg_try_advisory_lock(hashtextextended(?, 0))");
}

QString ServerDialect::letGoStatement() const
{
    return QStringLiteral("select pg_advisory_unlock(hashtextextended(?, 0))");
}

bool ServerDialect::isLockTimeout(const QString& errorNumber) const
{
    return errorNumber == QLatin1String("55P03");
}

QString ServerDialect::forUpdate() const
{
    return QStringLiteral(" for update");
}

bool ServerDialect::isRetryable(const QString& errorNumber) const
{
    // 0A000 and 26000: a statement this connection kept prepared no longer fits a schema another
    // counter changed; it is prepared anew when the action runs again.
    return errorNumber == QLatin1String("40001") || errorNumber == QLatin1String("40P01")
        || errorNumber == QLatin1String("23505") || errorNumber == QLatin1String("0A000")
        || errorNumber == QLatin1String("26000");
}

} // namespace zelvor
