#include "store/batchinsert.h"

namespace zelvor {

BulkWork::BulkWork(const Store& store) : m_store(store)
{
    for (const BulkSetting& setting : store.dialect().bulkSettings()) {
        const qint64 was = store.scalar(setting.read).toLongLong();
        store.exec(setting.bulk);
        m_restores << setting.restore.arg(was);
    }
}

BulkWork::~BulkWork()
{
    try {
        for (const QString& restore : m_restores)
            m_store.exec(restore);
    } catch (const UserError&) {
        // Only memory is at stake, and when the log is folded: the connection keeps the larger
        // cache, and a fold not done at its commits is done when it closes.
    }
    m_store.foldLogAside();
}

BatchInsert::BatchInsert(const Store& store, const QString& table, const QStringList& columns)
    : m_store(store), m_table(table), m_columns(columns), m_rowsPerStatement(store.dialect().rowsPerStatement())
{
}

QString BatchInsert::statement(int rows) const
{
    const QString row = QLatin1Char('(') + QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                        QLatin1Char(')');
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(m_table, m_columns.join(QLatin1Char(',')), QStringList(rows, row).join(QLatin1Char(',')));
}

void BatchInsert::add(const QVariantList& row)
{
    // A statement of one row is run with the row as it is given.
    const bool oneByOne = m_rowsPerStatement == 1;
    if (!oneByOne)
        m_waiting += row;
    if (!oneByOne && ++m_rowsWaiting < m_rowsPerStatement)
        return;
    if (!m_fullBatch)
        m_fullBatch.emplace(m_store, statement(m_rowsPerStatement));
    m_fullBatch->exec(oneByOne ? row : m_waiting);
    m_waiting.clear();
    m_rowsWaiting = 0;
}

void BatchInsert::flush()
{
    if (m_rowsWaiting == 0)
        return;
    // Nothing is read back: on a server the rows go with the transaction's next statement.
    m_store.queue(statement(m_rowsWaiting), m_waiting);
    m_waiting.clear();
    m_rowsWaiting = 0;
}

} // namespace zelvor
