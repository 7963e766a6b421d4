#include "store/store.h"

#include "store/dberror.h"
#include "store/serverstatements.h"

#include "log/log.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace zelvor {

namespace {

const QString kReconnecting = QStringLiteral("Reconnecting to the server…");
// A wait shorter than this is not told: the clerk would only see a flicker.
constexpr int kMomentMs = 700;
// While the server stays away, how often a counter's reads try it again.
constexpr int kAwayRetryMs = 3000;
constexpr int kPollMs = 50;

} // namespace

std::optional<QString> Store::openServerConnection() const
{
    // A new connection has prepared nothing yet.
    m_statements->forget();
    QSqlDatabase db = database();
    db.close();
    db.setHostName(m_server.host);
    db.setPort(m_server.port);
    db.setDatabaseName(m_server.database);
    db.setUserName(m_server.user);
    db.setPassword(m_server.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString serverSaid = db.lastError().databaseText().trimmed();
        const QString reason = serverSaid.isEmpty() ? db.lastError().text() : serverSaid;
        // The connection is let go of before it is tried again or removed, so that nothing is left in use.
        db.close();
        return reason;
    }
    // A row another counter holds is waited for no longer than a lock is.
    QSqlQuery bounds(db);
    if (!bounds.exec(m_dialect->lockBound(m_lockBoundMs)))
        return bounds.lastError().text();
    return std::nullopt;
}

void Store::setBounds(int lockMs, int reconnectMs)
{
    m_lockBoundMs = lockMs;
    m_reconnectBoundMs = reconnectMs;
    if (const QString bound = m_dialect->lockBound(lockMs); !bound.isEmpty())
        exec(bound);
}

bool Store::connectionLost() const
{
    return m_dialect->connectionBad(database());
}

bool Store::tell(const QString& text) const
{
    return !m_waitWatcher || m_waitWatcher(text);
}

void Store::reconnect() const
{
    // Only a connection found lost is made again (never the file's, which is not lost).
    if (!m_lost)
        return;
    m_locksHeld.clear();
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    std::optional<QString> reason;
    for (;;) {
        reason = openServerConnection();
        if (!reason || waited.elapsed() >= m_reconnectBoundMs)
            break;
        if (waited.elapsed() >= kMomentMs) {
            told = true;
            if (!tell(kReconnecting))
                break;
        }
        QThread::msleep(200);
    }
    if (told)
        tell({});
    if (reason) {
        m_lost = true;
        m_awaySince.start();
        qCWarning(logDatabase).noquote() << QStringLiteral("the server %1 stays away: %2").arg(m_path, *reason);
        throw UserError(QStringLiteral("The database server %1 cannot be reached: %2. Nothing was stored since; ZELVOR "
                                       "tries the server again at the next action, with no restart. Check that the "
                                       "server is running and the network is up.")
                            .arg(m_path, *reason));
    }
    m_lost = false;
    m_awaySince.invalidate();
    ++m_reconnections;
    m_lastReconnectMs = waited.elapsed();
    qCInfo(logDatabase).noquote() << QStringLiteral("connected again to %1 after %2 ms").arg(m_path).arg(waited.elapsed());
    // The old connection's claims ended with it: each is taken again, unless another counter took it meanwhile.
    for (Claim& claim : m_claims) {
        if (!claim.held)
            continue;
        QSqlQuery taken(database());
        taken.prepare(m_dialect->claimStatement());
        taken.addBindValue(claim.name.toLower());
        claim.held = taken.exec() && taken.next() && taken.value(0).toBool();
    }
}

void Store::ensureConnected(bool reading) const
{
    if (!m_lost)
        return;
    if (transactionOpen())
        throw ConnectionLost(DbError(QStringLiteral("0"), QStringLiteral("the connection to the server was lost"), {}), false);
    if (!m_awaySince.isValid())
        return reconnect();
    const QString away = QStringLiteral("The database server %1 is still away: nothing was stored. Try again when it "
                                        "is back; ZELVOR connects again by itself.")
                             .arg(m_path);
    // Reads (one per keystroke, say) try the server again now and then; a change the clerk asks for
    // tries it at once, so that it works as soon as the server is back.
    if (reading && m_awaySince.elapsed() < kAwayRetryMs)
        throw QuietError(away);
    // One quick try, not the wait with its message: the clerk was told once already.
    if (openServerConnection()) {
        m_awaySince.restart();
        if (reading)
            throw QuietError(away);
        throw UserError(away);
    }
    m_lost = false;
    m_awaySince.invalidate();
    ++m_reconnections;
}

void Store::lock(const QString& name, const QString& what, std::optional<int> boundMs) const
{
    const QString attempt = m_dialect->lockAttempt();
    const QString key = name.toLower();
    if (attempt.isEmpty() || holdsLock(key))
        return;
    QElapsedTimer waited;
    waited.start();
    // A moment's wait is tried in short steps, untold.
    while (waited.elapsed() < kMomentMs) {
        if (scalar(attempt, {key}).toBool()) {
            noteLockHeld(key);
            return;
        }
        QThread::msleep(kPollMs);
    }
    waitForLock(name, what, boundMs);
    noteLockHeld(key);
}

QVector<Store::LockName> Store::locksToTake(const QVector<LockName>& names) const
{
    QVector<LockName> wanted;
    QStringList keys;
    for (const LockName& lock : names) {
        const QString key = lock.name.toLower();
        if (!holdsLock(key) && !keys.contains(key)) {
            wanted << lock;
            keys << key;
        }
    }
    return wanted;
}

namespace {

QVariantList keysOf(const QVector<Store::LockName>& names)
{
    QVariantList keys;
    for (const Store::LockName& lock : names)
        keys << lock.name.toLower();
    return keys;
}

} // namespace

void Store::lockInOrder(const QVector<LockName>& names) const
{
    if (m_dialect->lockAttempt().isEmpty())
        return;
    const QVector<LockName> wanted = locksToTake(names);
    if (wanted.size() == 1)
        return lock(wanted.first().name, wanted.first().what);
    if (wanted.isEmpty())
        return;
    const QVariantList keys = keysOf(wanted);
    takeTheRest(wanted, scalar(m_dialect->lockAttempts(int(keys.size())), keys).toLongLong());
}

void Store::takeTheRest(const QVector<LockName>& names, qsizetype taken) const
{
    for (qsizetype i = 0; i < taken; ++i)
        noteLockHeld(names.at(i).name.toLower());
    if (taken == names.size())
        return;
    // Another counter holds this one: it is waited for before any after it is taken.
    lock(names.at(taken).name, names.at(taken).what);
    lockInOrder(names.mid(taken + 1));
}

std::vector<QSqlQuery> Store::lockInOrderAndRead(const QVector<LockName>& names, const QVector<Statement>& reads) const
{
    const QVector<LockName> wanted = m_dialect->lockAttempt().isEmpty() ? QVector<LockName>() : locksToTake(names);
    if (wanted.isEmpty())
        return queries(reads);
    const QVariantList keys = keysOf(wanted);
    std::vector<QSqlQuery> answers = queries(QVector<Statement>{{m_dialect->lockAttempts(int(keys.size())), keys}} + reads);
    const qsizetype taken = answers.front().next() ? answers.front().value(0).toLongLong() : 0;
    if (taken == wanted.size()) {
        takeTheRest(wanted, taken);
        answers.erase(answers.begin());
        return answers;
    }
    // Read before another counter let go: read again once everything is held.
    takeTheRest(wanted, taken);
    return queries(reads);
}

void Store::noteLockHeld(const QString& key) const
{
    // Outside a transaction a lock ends with its own statement.
    if (transactionOpen())
        m_locksHeld.insert(key, m_transactionDepth);
}

void Store::locksEnded(int depth, bool kept) const
{
    for (auto it = m_locksHeld.begin(); it != m_locksHeld.end();) {
        if (it.value() < depth) {
            ++it;
        } else if (kept && depth > 1) {
            it.value() = depth - 1;
            ++it;
        } else {
            it = m_locksHeld.erase(it);
        }
    }
}

void Store::waitForLock(const QString& name, const QString& what, std::optional<int> boundMs) const
{
    if (boundMs)
        exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(*boundMs));
    // The moment's wait was spent trying: the clerk is told at once.
    waitTelling(what, QStringLiteral("lock ") + name, 0, [&](const std::function<bool()>& keepWaiting) {
        return m_dialect->waitForLock(database(), name.toLower(), keepWaiting);
    });
}

QSqlRecord Store::holdRow(const QString& sql, const QString& what) const
{
    const QString skipping = m_dialect->forUpdateSkipLocked();
    const QString held = sql + forUpdate();
    if (skipping.isEmpty())
        return firstRow(held, {});
    // The usual case: no other counter holds the row, and it comes held in one statement.
    if (QSqlRecord row = firstRow(sql + skipping, {}); !row.isEmpty())
        return row;
    // Held by another counter (or not there at all, which the wait finds at once): waited for as a lock is.
    waitTelling(what, sql, kMomentMs, [&](const std::function<bool()>& keepWaiting) {
        return m_dialect->waitForRows(database(), held, keepWaiting);
    });
    return firstRow(held, {});
}

void Store::waitForWriter(const Waiting& wait) const
{
    waitTelling(QStringLiteral("to the shop's file"), QStringLiteral("BEGIN IMMEDIATE"), kMomentMs, wait);
}

void Store::waitTelling(const QString& what, const QString& waitingFor, qint64 untoldMs, const Waiting& wait) const
{
    // The clerk is told, and the server waits: it finds two counters waiting for each other
    // (the action is then run again), and its lock bound ends a longer wait.
    const QString saving = what.isEmpty() ? QStringLiteral("the same entry") : what;
    const QString toldText = QStringLiteral("Another counter is saving %1…").arg(saving);
    const UserError stillSaving(
        QStringLiteral("Another counter is still saving %1: nothing was stored. Try again in a moment.").arg(saving));
    // The wait runs on the connection itself, after what this transaction queued.
    sendQueued();
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    const auto keepWaiting = [&] {
        if (waited.elapsed() < untoldMs)
            return true;
        told = true;
        return tell(toldText);
    };
    if (!keepWaiting()) {
        tell({});
        throw stillSaving;
    }
    // The program stays alive while the server waits, so that the wait window shows and its Cancel works.
    const WaitEnd end = wait(keepWaiting);
    if (told)
        tell({});
    switch (end.kind) {
    case WaitEnd::Kind::Done:
        return;
    case WaitEnd::Kind::GivenUp:
        throw stillSaving;
    case WaitEnd::Kind::Lost:
        m_lost = true;
        throw ConnectionLost(DbError(end.number, end.message, waitingFor), false);
    case WaitEnd::Kind::Refused:
        if (m_dialect->isLockTimeout(end.number))
            throw stillSaving;
        throw DbError(end.number, end.message, waitingFor);
    }
}

} // namespace zelvor
