#include "store/store.h"

#include "store/errors.h"

#include <QSqlError>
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

} // namespace

Store::Store(const QString& path, Access access)
    : m_connectionName(QStringLiteral("zelvor-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_path(path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(access == Access::ReadOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY")
                                                    : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw DbError(db.lastError(), QStringLiteral("open ") + path);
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

QSqlQuery Store::query(const QString& sql, const QVariantList& values) const
{
    if (m_observer)
        m_observer(sql, values);
    QSqlQuery q(database());
    q.setForwardOnly(true);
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

QVariant Store::scalar(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q = query(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

Transaction::Transaction(const Store& store) : m_store(store), m_depth(store.m_transactionDepth + 1)
{
    m_store.exec(m_depth == 1 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT inner%1").arg(m_depth));
    m_store.m_transactionDepth = m_depth;
}

Transaction::~Transaction()
{
    m_store.m_transactionDepth = m_depth - 1;
    if (!m_open)
        return;
    try {
        if (m_depth == 1) {
            m_store.exec(QStringLiteral("ROLLBACK"));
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
    m_store.exec(m_depth == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT inner%1").arg(m_depth));
    m_open = false;
}

} // namespace zelvor
