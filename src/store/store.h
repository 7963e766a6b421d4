#pragma once

#include "store/dialect.h"
#include "store/engine.h"
#include "store/dberror.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace zelvor {

class ClientLibrary;
class FileWaits;
class KeptStatements;
class LogFolding;
class ServerStatements;

// What a connection holds on a server for as long as it lives: one claim in each slot (a screen's
// voucher, say), with the change count the screen last saw of it. A claim held by another
// connection is not granted; the connection's end lets go of all of them, so a crashed counter
// leaves none behind.
struct Claim {
    QString name;
    qint64 seen = 0;
    bool held = false;
};

// The one connection of a run, with the helpers every action uses.
// Statements take their values as bound parameters ("?"), never spliced into the text.
// An empty or null text is stored as empty text; QVariant() stores NULL.
// A refused statement throws DbError.
// On a server a lost connection is made again: a read outside a transaction runs again on the new
// one, and a transaction begun anew (inTransaction runs one again once, or checks a commit whose
// outcome is unknown); the claims are taken again. Waits for another counter are bounded.
class Store {
public:
    // LookOnly reads a file that nothing writes meanwhile (it is checked before anyone works on it,
    // or it is a finished copy) and leaves nothing beside it: no journal files appear.
    enum class Access { ReadWrite, ReadOnly, LookOnly };

    // Opens the SQLite file at path on a connection of its own; a read-only one never changes the file.
    explicit Store(const QString& path, Access access = Access::ReadWrite);
    // Connects to a shop's database on a server; a failure says what could not be reached and why.
    explicit Store(const ServerAddress& server);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    Engine engine() const { return m_dialect->engine(); }
    // How this store's engine spells what the engines spell differently, chosen when it opened.
    const Dialect& dialect() const { return *m_dialect; }
    // The SQLite file, or where the server is (never its password).
    QString path() const { return m_path; }
    // Whether readerBeside gives a connection: on the file, whose writer holds it alone; not on
    // a server, where another connection sees what other counters commit meanwhile.
    bool readsBeside() const;
    // A connection of its own that reads the database as this one's open write transaction found
    // it, for reading beside that transaction; made on the thread that uses it.
    std::unique_ptr<Store> readerBeside() const;
    // After a commit that left its pages in the file's write-ahead log (BulkWork): folds them into
    // the file on a thread of its own, unless a fold is running still; nothing on a server.
    void foldLogAside() const;
    // Whether a transaction is open on the connection.
    bool transactionOpen() const { return m_transactionDepth > 0; }
    QSqlDatabase database() const;
    // On a server: the client library, for the store's own calls through it (a copy of rows).
    const ClientLibrary& serverClient() const;
    // Who works on this connection, as the journal names them: empty while the shop has no users.
    const QString& user() const { return m_user; }
    void setUser(const QString& user) { m_user = user; }

    // A condition (one bound LIKE pattern such as "SO%") true for the rows whose column begins
    // with the text, without regard to case; an index serves it on both engines.
    QString startsWith(const QString& column) const;
    // What a list of names found by startsWith is ordered by, so that the index that finds its
    // rows also gives them in order.
    QString nameKey(const QString& column) const;
    // A text as the engine compares texts without regard to case: texts it takes for equal have
    // the same key.
    QString caseKey(const QString& text) const;
    // The same condition written so that the engine does not pick an index for it (one that
    // serves another condition of the query better).
    QString startsWithUnindexed(const QString& column) const;
    // The column that tells a table's rows apart in the order they were stored, of the table
    // itself or of the table as the statement names it (alias "p" gives "p.<key>"): what a list
    // is ordered by last, so that no two of its rows tie, and what names one row.
    QString rowKey(const QString& table, const QString& alias = {}) const;
    // A header's voucher number (a whole number) as the line rows hold it, so that a header's
    // lines are found through their index.
    QString asLineNumber(const QString& column) const;
    // Waits until no other counter's transaction holds name, then holds it until this transaction
    // ends: for what has no row to lock yet (a product's first stock row, a new voucher's number).
    // Nothing on the file, which has one writer at a time. A wait longer than a moment is told
    // ("Another counter is saving <what>…"); one longer than its bound (lockBound when none is
    // given) is refused with UserError, and the action with it.
    // A name this transaction holds already costs nothing.
    void lock(const QString& name, const QString& what = {}, std::optional<int> boundMs = {}) const;
    // Several names as lock takes them, one after the other in the order given (every action takes
    // what it shares with others in one order, so that no two counters each hold what the other
    // waits for): in one statement while no other counter holds any of them.
    struct LockName {
        QString name;
        QString what;
    };
    void lockInOrder(const QVector<LockName>& names) const;

    // Takes name as slot's claim, letting go of the slot's earlier one, and keeps seen with it;
    // returns whether this connection holds it (always on the file, which has one counter). A slot
    // keeps the name also when another counter holds it, so that a later change can tell.
    bool claim(const QString& slot, const QString& name, qint64 seen) const;
    std::optional<Claim> claimOf(const QString& slot) const;
    void noteSeen(const QString& slot, qint64 seen) const;
    void letGo(const QString& slot) const;

    // What the store tells while it waits: a text to show ("Reconnecting to the server…"), and an
    // empty one when the wait is over. Returning false gives the wait up.
    using WaitWatcher = std::function<bool(const QString& text)>;
    void setWaitWatcher(WaitWatcher watcher) { m_waitWatcher = std::move(watcher); }
    // How long a lock is waited for, and how long the server is tried again after a lost connection.
    int lockBound() const { return m_lockBoundMs; }
    void setBounds(int lockMs, int reconnectMs);
    // Made again after a lost connection, since the store was opened: for the program's log and the tests.
    int reconnections() const { return m_reconnections; }
    // How long the last one took, from the first try to the connection made, in milliseconds.
    qint64 lastReconnectMs() const { return m_lastReconnectMs; }
    // Actions cut off by a lost connection: run once more, or, cut off at the commit, checked.
    int actionsRunAgain() const { return m_actionsRunAgain; }
    int commitsChecked() const { return m_commitsChecked; }
    void countRecovered(bool atCommit) const { ++(atCommit ? m_commitsChecked : m_actionsRunAgain); }
    // Makes the connection again after it was lost; throws UserError when the server stays away.
    void reconnect() const;
    // Appended to a query whose rows the action goes on to change from what it read.
    QString forUpdate() const;
    // A condition true for the rows whose column is one of the numbers in one bound JSON array
    // text ("[4,9]"), however many there are.
    QString inNumberList(const QString& column) const;

    // Runs an insert, update, delete or other statement that returns no rows.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    // A change inside the open transaction whose outcome the action does not read: on a server it
    // is sent with the next statement, or with the commit, instead of waiting for its own answer.
    // Its refusal fails that statement or the commit (naming this one), and the action with it:
    // nothing of the transaction is kept. Outside a transaction, and on the file, it runs at once.
    void queue(const QString& sql, const QVariantList& values) const;
    // Sends what is queued: before the connection is used other than through the store's statements.
    void sendQueued() const;
    // Runs a query; walk it with next() and read columns by name with value("name").
    QSqlQuery query(const QString& sql, const QVariantList& values = {}) const;
    // Statements that return rows (reads, or changes with `returning`), run in turn as query runs
    // each: on a server in one round trip, after what is queued. Each one's rows; a refusal throws
    // as query's does, naming the statement refused, and none after it has run.
    struct Statement {
        QString sql;
        QVariantList values;
    };
    std::vector<QSqlQuery> queries(const QVector<Statement>& statements) const;
    // lockInOrder, then queries(reads) with the locks held: when no other counter holds any of
    // them, the reads go with the locks' own statement.
    std::vector<QSqlQuery> lockInOrderAndRead(const QVector<LockName>& names, const QVector<Statement>& reads) const;
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // The first row, its columns read by name; an empty record when there is no row. Kept
    // compiled as scalar's statements are: for a change that gives back what it wrote.
    QSqlRecord firstRow(const QString& sql, const QVariantList& values) const;
    // The first row of a read (no values) held to the end of this transaction: another counter
    // holding it is waited for as a lock is, told after a moment as "Another counter is saving
    // <what>…", with a Cancel. An empty record when there is no row.
    QSqlRecord holdRow(const QString& sql, const QString& what = {}) const;

    // The journal chain's end (its last number and hash) that this transaction holds: read with
    // what the transaction locked first, or left by its last journal row, so that the next row
    // goes on from it without reading it again. Forgotten when a transaction begins and when one,
    // or a savepoint, is rolled back.
    struct JournalEnd {
        qint64 seq = 0;
        QString hash;
    };
    const std::optional<JournalEnd>& heldJournalEnd() const { return m_journalEnd; }
    void holdJournalEnd(const JournalEnd& end) const { m_journalEnd = end; }

    // Shown every statement with its values before it runs: for checking what the screens ask
    // of the engine (how it finds their rows) without changing a screen.
    using Observer = std::function<void(const QString& sql, const QVariantList& values)>;
    void setObserver(Observer observer) { m_observer = std::move(observer); }

private:
    // Opens the server connection with the session's bounds; the reason when it cannot.
    std::optional<QString> openServerConnection() const;
    bool connectionLost() const;
    // Before a statement: a lost connection is made again first, where nothing is under way.
    void ensureConnected(bool reading) const;
    bool tell(const QString& text) const;
    QSqlQuery run(const QString& sql, const QVariantList& values) const;
    // On a server: statements that serve takes, run together after what is queued.
    std::vector<QSqlQuery> runTogether(const QVector<Statement>& statements) const;
    // attempt() on the connection; when it was found lost outside a transaction, made again on a new one
    // (a change that may have reached the server is reported instead).
    template <typename Run>
    auto runOnceMoreIfLost(bool reading, const Run& attempt) const -> decltype(attempt());
    // The names not held yet, each once, in the order given.
    QVector<LockName> locksToTake(const QVector<LockName>& names) const;
    // Notes the first taken of names as held; the first of the rest, held by another counter, is
    // waited for and the others taken as lockInOrder takes them.
    void takeTheRest(const QVector<LockName>& names, qsizetype taken) const;
    // Waits for a lock held by another counter (lock's wait, told and bounded).
    void waitForLock(const QString& name, const QString& what, std::optional<int> boundMs) const;
    // Waits for another counter, telling the clerk after untoldMs; a Cancel or the lock bound ends it.
    using Waiting = std::function<WaitEnd(const std::function<bool()>& keepWaiting)>;
    void waitTelling(const QString& what, const QString& waitingFor, qint64 untoldMs, const Waiting& wait) const;
    // On the file: waits for another counter's write, told and bounded as waitTelling is.
    void waitForWriter(const Waiting& wait) const;
    friend class FileWaits;
    bool holdsLock(const QString& key) const { return m_locksHeld.contains(key); }
    void noteLockHeld(const QString& key) const;
    // The transaction or savepoint at depth ended: kept, its locks pass to the one around it.
    void locksEnded(int depth, bool kept) const;
    // On the file: sql compiled once (KeptStatements), started with values and run to its first row.
    QSqlQuery runKept(const QString& sql, const QVariantList& values) const;
    friend class RepeatedStatement;
    // The statement's refusal as the clerk is told it: a lost connection, a wait past its bound.
    [[noreturn]] void refuse(const QSqlQuery& q, const QString& sql) const;
    [[noreturn]] void refuse(const DbError& error) const;
    WaitTooLong waitedTooLong() const;
    // After a refusal on a server: whether the connection was found lost before the open
    // transaction reached the server, and was made again for it to be sent once more.
    bool begunAgain() const;

    // On the file: how its connection waits for another counter's write (before the dialect, which uses it).
    std::unique_ptr<FileWaits> m_fileWaits;
    std::unique_ptr<const Dialect> m_dialect;
    QString m_connectionName;
    QString m_path;
    ServerAddress m_server;
    Observer m_observer;
    QString m_user;
    WaitWatcher m_waitWatcher;
    int m_lockBoundMs = 10000;
    int m_reconnectBoundMs = 60000;
    friend class Transaction;
    mutable int m_transactionDepth = 0; // transactions open on the connection, the outermost first
    mutable std::optional<JournalEnd> m_journalEnd;
    mutable bool m_lost = false;
    // While the server stays away, since when it was last tried.
    mutable QElapsedTimer m_awaySince;
    mutable int m_reconnections = 0;
    mutable qint64 m_lastReconnectMs = 0;
    mutable int m_actionsRunAgain = 0;
    mutable int m_commitsChecked = 0;
    mutable QHash<QString, Claim> m_claims;
    // The locks the open transaction holds, by name, with the depth of the savepoint that took them.
    mutable QHash<QString, int> m_locksHeld;
    // On the file: every statement run, compiled once.
    std::unique_ptr<KeptStatements> m_kept;
    // On a server: what this connection has prepared, and what waits to be sent (the dialect's).
    ServerStatements* m_statements = nullptr;
    // On the file: the fold of its write-ahead log that a commit of many pages left.
    mutable std::unique_ptr<LogFolding> m_folding;
};

class FileStatement;

// One statement run many times with other values, prepared once: for rows stored or looked up in
// bulk. On the file, the store's kept statement of the same text.
class RepeatedStatement {
public:
    RepeatedStatement(const Store& store, const QString& sql);
    ~RepeatedStatement();
    RepeatedStatement(const RepeatedStatement&) = delete;
    RepeatedStatement& operator=(const RepeatedStatement&) = delete;

    // Runs the statement with these values; a refusal throws DbError.
    void exec(const QVariantList& values);
    // Runs a query with these values: its rows, each its columns in the statement's order.
    QVector<QVariantList> rows(const QVariantList& values);

private:
    const Store& m_store;
    std::shared_ptr<FileStatement> m_file;
    QSqlQuery m_query;
    QString m_sql;
};

// A result column's name as the statement or the schema spells it: the server gives names
// back in lower case ("Item" for "prodname as Item", "ID" for the party number).
QString columnLabel(const QSqlQuery& query, int column);

// How often an action that lost a race with another counter is run before its error is reported.
constexpr int kActionAttempts = 6;
bool isRaceLost(const Store& store, const DbError& error);
// A short pause that grows with the attempt, so that two counters do not collide again at once.
void waitBeforeRetry(int attempt);

// Scoped write transaction: begun on construction, rolled back unless committed. On the file,
// immediate, so that a second writer waits at the start instead of failing at its first write.
// One begun inside another is a savepoint of it: its rollback undoes its own work only, and its
// commit keeps its work for the outer one to commit or roll back.
class Transaction {
public:
    explicit Transaction(const Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    const Store& m_store;
    int m_depth;
    bool m_open = true;
};

// What the clerk is told about an action cut off by a lost connection.
[[noreturn]] void reportLostAction(const Store& store, bool outcomeUnknown);

// Runs action (which reads and writes only through store) in one transaction and commits it.
// When the action lost a race with another counter on a server (a serialization failure, a
// deadlock, a number stored first by the other), it is rolled back and run again from the start,
// a few times; after that the error is thrown, with nothing of the action written.
// When the connection is lost, it is made again and the action run once more; when it was lost at
// the commit, committed (run on the new connection) tells whether the action was stored, and
// without it the clerk is told that this is not known. Nothing is ever stored twice.
template <class Action>
auto inTransaction(const Store& store, Action&& action, const std::function<bool()>& committed = {})
    -> decltype(action())
{
    using Result = decltype(action());
    constexpr bool kVoid = std::is_void_v<Result>;
    using Kept = std::conditional_t<kVoid, bool, Result>;
    // Only a whole transaction can be run again: inside another one, the outer one decides.
    const bool outermost = !store.transactionOpen();
    bool reconnected = false;
    for (int attempt = 1;; ++attempt) {
        std::optional<Kept> result;
        try {
            Transaction transaction(store);
            if constexpr (kVoid) {
                action();
                result = true;
            } else {
                result = action();
            }
            transaction.commit();
            if constexpr (!kVoid)
                return std::move(*result);
            else
                return;
        } catch (const ConnectionLost& lost) {
            if (!outermost)
                throw;
            if (reconnected)
                reportLostAction(store, lost.atCommit());
            try {
                store.reconnect();
            } catch (const UserError&) {
                reportLostAction(store, lost.atCommit());
            }
            reconnected = true;
            store.countRecovered(lost.atCommit());
            if (lost.atCommit()) {
                if (!committed)
                    reportLostAction(store, true);
                bool stored = false;
                try {
                    stored = committed();
                } catch (const UserError&) {
                    reportLostAction(store, true);
                }
                if (stored) {
                    if constexpr (!kVoid)
                        return std::move(*result);
                    else
                        return;
                }
            }
            --attempt;
        } catch (const DbError& error) {
            if (!outermost || attempt >= kActionAttempts || !isRaceLost(store, error))
                throw;
            waitBeforeRetry(attempt);
        }
    }
}

} // namespace zelvor
