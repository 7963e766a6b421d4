#include "store/store.h"

#include "store/dberror.h"
#include "store/serverstatements.h"

#include <QRandomGenerator>
#include <QThread>

namespace zelvor {

bool isRaceLost(const Store& store, const DbError& error)
{
    return store.dialect().isRetryable(error.number());
}

void waitBeforeRetry(int attempt)
{
    QThread::msleep(QRandomGenerator::global()->bounded(5, 20) * attempt);
}

void reportLostAction(const Store& store, bool outcomeUnknown)
{
    if (outcomeUnknown)
        throw UserError(QStringLiteral("The connection to the database server %1 was lost while this was being saved: "
                                       "whether it was stored is not known. Look it up (recall the voucher) before "
                                       "keying it again.")
                            .arg(store.path()));
    throw UserError(QStringLiteral("The connection to the database server %1 was lost and could not be made again: "
                                   "nothing of this was stored, and the screen keeps what was typed. Try again when the "
                                   "server is back; ZELVOR connects again by itself, with no restart.")
                        .arg(store.path()));
}

Transaction::Transaction(const Store& store) : m_store(store), m_depth(store.m_transactionDepth + 1)
{
    if (m_depth == 1) {
        m_store.m_journalEnd.reset();
        m_store.ensureConnected(false);
        QSqlDatabase db = m_store.database();
        // On a server BEGIN goes with the first statement: a connection found lost there has done
        // nothing of this transaction, which the store then sends on a new one.
        m_store.dialect().begin(db);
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
    m_store.locksEnded(m_depth, false);
    // Rows added to the journal since are undone with the rest.
    m_store.m_journalEnd.reset();
    try {
        if (m_depth == 1) {
            QSqlDatabase db = m_store.database();
            m_store.dialect().rollback(db);
        } else {
            // What this savepoint queued was sent after it began (its SAVEPOINT went first): undone
            // unsent, so that a refusal among it does not fail the transaction around it.
            if (m_store.m_statements)
                m_store.m_statements->dropQueued();
            m_store.exec(QStringLiteral("ROLLBACK TO SAVEPOINT inner%1").arg(m_depth));
            m_store.exec(QStringLiteral("RELEASE SAVEPOINT inner%1").arg(m_depth));
        }
    } catch (const UserError&) {
        // The engine may already have rolled back on its own (a full disk, a lost connection); nothing
        // is left to undo.
    }
}

void Transaction::commit()
{
    if (m_depth == 1) {
        QSqlDatabase db = m_store.database();
        try {
            m_store.dialect().commit(db);
        } catch (const DbError& error) {
            // A change queued for the commit may have waited past its bound: told as such.
            if (!m_store.connectionLost())
                m_store.refuse(error);
            m_store.m_lost = true;
            m_open = false;
            m_store.locksEnded(m_depth, false);
            throw ConnectionLost(error, true);
        }
    } else {
        m_store.exec(QStringLiteral("RELEASE SAVEPOINT inner%1").arg(m_depth));
    }
    m_open = false;
    m_store.locksEnded(m_depth, true);
}

} // namespace zelvor
