#include "store/sqlitedialect.h"

#include "store/dberror.h"
#include "store/filewaits.h"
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
    m_waits.begin(db);
}

void SqliteDialect::commit(QSqlDatabase& db) const
{
    run(db, QStringLiteral("COMMIT"));
}

void SqliteDialect::rollback(QSqlDatabase& db) const
{
    run(db, QStringLiteral("ROLLBACK"));
}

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
// for each row's indexes: up to 256 MB, taken only as the pages are read. And the commit leaves
// its pages in the write-ahead log, to be folded into the file beside the work that follows
// (Store::foldLogAside), instead of copying them there before the clerk is told.
QVector<BulkSetting> SqliteDialect::bulkSettings() const
{
    return {{QStringLiteral("PRAGMA cache_size"), QStringLiteral("PRAGMA cache_size = -262144"),
             QStringLiteral("PRAGMA cache_size = %1")},
            {QStringLiteral("PRAGMA wal_autocheckpoint"), QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
             QStringLiteral("PRAGMA wal_autocheckpoint = %1")}};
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

// The file answers "busy" once another counter's write was waited for up to the bound.
bool SqliteDialect::isLockTimeout(const QString& errorNumber) const
{
    return errorNumber == QLatin1String("5");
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
