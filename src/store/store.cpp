#include "store/store.h"

#include "store/dialect.h"
#include "store/errors.h"
#include "store/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <QUuid>

namespace zelvor {

namespace {

// An empty field is stored as empty text, as typed: Qt would bind a null text as NULL.
// A value meant to be NULL is passed as QVariant().
QVariant boundValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

// A file left with its journal after an unclean end must be read with it; else the engine is told
// the file cannot change, so that it creates no journal files to read it.
bool readsWithoutJournal(const QString& path, Store::Access access)
{
    return access == Store::Access::LookOnly && !QFile::exists(path + QStringLiteral("-wal")) &&
           !QFile::exists(path + QStringLiteral("-journal"));
}

QString connectOptions(Store::Access access)
{
    switch (access) {
    case Store::Access::ReadWrite:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    case Store::Access::ReadOnly:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY");
    case Store::Access::LookOnly:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
    }
    return {};
}

// A file name as the engine reads it: a URI for LookOnly, its ? # and % escaped.
QString sqliteName(const QString& path, Store::Access access)
{
    if (access != Store::Access::LookOnly)
        return path;
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return uri + (readsWithoutJournal(path, access) ? QStringLiteral("?immutable=1") : QStringLiteral("?mode=ro"));
}

QString newConnectionName()
{
    return QStringLiteral("zelvor-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

Store::Store(const QString& path, Access access)
    : m_engine(Engine::SQLite), m_connectionName(newConnectionName()), m_path(path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect::driverName(m_engine), m_connectionName);
    db.setDatabaseName(sqliteName(path, access));
    db.setConnectOptions(connectOptions(access));
    if (!db.open())
        throw DbError(db.lastError(), QStringLiteral("open ") + path);
}

Store::Store(const ServerAddress& server)
    : m_engine(Engine::Server), m_connectionName(newConnectionName()), m_path(server.described())
{
    const QString where = QStringLiteral("The database server %1 cannot be reached").arg(m_path);
    if (!QSqlDatabase::isDriverAvailable(dialect::driverName(m_engine)))
        throw UserError(where + QStringLiteral(": the program's PostgreSQL driver (QPSQL) is not installed. Install "
                                               "the package libqt6sql6-psql (sudo apt-get install libqt6sql6-psql), "
                                               "then start ZELVOR again."));
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect::driverName(m_engine), m_connectionName);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    db.setPassword(server.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString serverSaid = db.lastError().databaseText().trimmed();
        const QString reason = serverSaid.isEmpty() ? db.lastError().text() : serverSaid;
        // The connection is let go of before it is removed, so that nothing is left in use.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw UserError(QStringLiteral("%1: %2").arg(where, reason));
    }
}

Store::~Store()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Store::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString Store::startsWith(const QString& column) const
{
    return dialect::startsWith(m_engine, column);
}

QString Store::nameKey(const QString& column) const
{
    return dialect::nameKey(m_engine, column);
}

bool Store::joinsIndexBounds() const
{
    return dialect::joinsIndexBounds(m_engine);
}

QString Store::startsWithUnindexed(const QString& column) const
{
    return dialect::startsWithUnindexed(m_engine, column);
}

void Store::lock(const QString& name) const
{
    const QString statement = dialect::lockStatement(m_engine);
    if (!statement.isEmpty())
        exec(statement, {name.toLower()});
}

QString Store::rowKey(const QString& table) const
{
    return dialect::rowKey(m_engine, table);
}

QString Store::forUpdate() const
{
    return dialect::forUpdate(m_engine);
}

QString Store::inNumberList(const QString& column) const
{
    return dialect::inNumberList(m_engine, column);
}

QString columnLabel(const QSqlQuery& query, int column)
{
    const QString name = query.record().fieldName(column);
    if (name != name.toLower())
        return name;
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(name)),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch written = word.match(query.lastQuery());
    if (written.hasMatch())
        return written.captured();
    for (const Table& table : schemaTables()) {
        for (const Column& known : table.columns) {
            if (name.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
                return QLatin1String(known.name);
        }
    }
    return name;
}

QSqlQuery Store::query(const QString& sql, const QVariantList& values) const
{
    if (m_observer)
        m_observer(sql, values);
    QSqlQuery q(database());
    q.setForwardOnly(dialect::readsRowsAsTheyCome(m_engine));
    // A statement without values runs as it is: the server cannot prepare one that changes the schema.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            throw DbError(q.lastError(), sql);
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(q.lastError(), sql);
    for (const QVariant& value : values)
        q.addBindValue(boundValue(value));
    if (!q.exec())
        throw DbError(q.lastError(), sql);
    return q;
}

void Store::exec(const QString& sql, const QVariantList& values) const
{
    query(sql, values);
}

RepeatedStatement::RepeatedStatement(const Store& store, const QString& sql) : m_query(store.database()), m_sql(sql)
{
    if (!m_query.prepare(sql))
        throw DbError(m_query.lastError(), sql);
}

void RepeatedStatement::exec(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, boundValue(values.at(i)));
    if (!m_query.exec())
        throw DbError(m_query.lastError(), m_sql);
}

QVariant Store::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q = query(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

bool isRaceLost(const Store& store, const DbError& error)
{
    return dialect::isRetryable(store.engine(), error.number());
}

void waitBeforeRetry(int attempt)
{
    QThread::msleep(QRandomGenerator::global()->bounded(5, 20) * attempt);
}

Transaction::Transaction(const Store& store) : m_store(store), m_depth(store.m_transactionDepth + 1)
{
    if (m_depth == 1) {
        QSqlDatabase db = m_store.database();
        dialect::begin(m_store.engine(), db);
    } else {
        m_store.exec(QStringLiteral("SAVEPOINT inner%1").arg(m_depth));
    }
    m_store.m_transactionDepth = m_depth;
}

Transaction::~Transaction()
{
    m_store.m_transactionDepth = m_depth - 1;
    if (!m_open)
        return;
    try {
        if (m_depth == 1) {
            QSqlDatabase db = m_store.database();
            dialect::rollback(m_store.engine(), db);
        } else {
            m_store.exec(QStringLiteral("ROLLBACK TO SAVEPOINT inner%1").arg(m_depth));
            m_store.exec(QStringLiteral("RELEASE SAVEPOINT inner%1").arg(m_depth));
        }
    } catch (const DbError&) {
        // The engine may already have rolled back on its own (a full disk, say); nothing is left to undo.
    }
}

void Transaction::commit()
{
    if (m_depth == 1) {
        QSqlDatabase db = m_store.database();
        dialect::commit(m_store.engine(), db);
    } else {
        m_store.exec(QStringLiteral("RELEASE SAVEPOINT inner%1").arg(m_depth));
    }
    m_open = false;
}

} // namespace zelvor
