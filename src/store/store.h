#pragma once

#include "store/engine.h"
#include "store/errors.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <type_traits>

namespace zelvor {

// The one connection of a run, with the helpers every action uses.
// Statements take their values as bound parameters ("?"), never spliced into the text.
// An empty or null text is stored as empty text; QVariant() stores NULL.
// A refused statement throws DbError.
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

    Engine engine() const { return m_engine; }
    // The SQLite file, or where the server is (never its password).
    QString path() const { return m_path; }
    // Whether a transaction is open on the connection.
    bool transactionOpen() const { return m_transactionDepth > 0; }
    QSqlDatabase database() const;
    // Who works on this connection, as the journal names them: empty while the shop has no users.
    const QString& user() const { return m_user; }
    void setUser(const QString& user) { m_user = user; }

    // A condition (one bound LIKE pattern such as "SO%") true for the rows whose column begins
    // with the text, without regard to case; an index serves it on both engines.
    QString startsWith(const QString& column) const;
    // What a list of names found by startsWith is ordered by, so that the index that finds its
    // rows also gives them in order.
    QString nameKey(const QString& column) const;
    // Whether the engine narrows its walk of an index by every bound a statement puts on the key,
    // rather than walking it from one lower bound only.
    bool joinsIndexBounds() const;
    // The same condition written so that the engine does not pick an index for it (one that
    // serves another condition of the query better).
    QString startsWithUnindexed(const QString& column) const;
    // The column that tells a table's rows apart in the order they were stored.
    QString rowKey(const QString& table) const;
    // Waits until no other counter's transaction holds name, then holds it until this transaction
    // ends: for what has no row to lock yet (a product's first stock row, a new voucher's number).
    // Nothing on the file, which has one writer at a time.
    void lock(const QString& name) const;
    // Appended to a query whose rows the action goes on to change from what it read.
    QString forUpdate() const;
    // A condition true for the rows whose column is one of the numbers in one bound JSON array
    // text ("[4,9]"), however many there are.
    QString inNumberList(const QString& column) const;

    // Runs an insert, update, delete or other statement that returns no rows.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    // Runs a query; walk it with next() and read columns by name with value("name").
    QSqlQuery query(const QString& sql, const QVariantList& values = {}) const;
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;

    // Shown every statement with its values before it runs: for checking what the screens ask
    // of the engine (how it finds their rows) without changing a screen.
    using Observer = std::function<void(const QString& sql, const QVariantList& values)>;
    void setObserver(Observer observer) { m_observer = std::move(observer); }

private:
    Engine m_engine;
    QString m_connectionName;
    QString m_path;
    Observer m_observer;
    QString m_user;
    friend class Transaction;
    mutable int m_transactionDepth = 0; // transactions open on the connection, the outermost first
};

// One statement run many times with other values, prepared once: for rows stored in bulk.
class RepeatedStatement {
public:
    RepeatedStatement(const Store& store, const QString& sql);
    // Runs the statement with these values; a refusal throws DbError.
    void exec(const QVariantList& values);

private:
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

// Runs action (which reads and writes only through store) in one transaction and commits it.
// When the action lost a race with another counter on a server (a serialization failure, a
// deadlock, a number stored first by the other), it is rolled back and run again from the start,
// a few times; after that the error is thrown, with nothing of the action written.
template <class Action>
auto inTransaction(const Store& store, Action&& action) -> decltype(action())
{
    // Only a whole transaction can be run again: inside another one, the outer one decides.
    const bool outermost = !store.transactionOpen();
    for (int attempt = 1;; ++attempt) {
        try {
            Transaction transaction(store);
            if constexpr (std::is_void_v<decltype(action())>) {
                action();
                transaction.commit();
                return;
            } else {
                auto result = action();
                transaction.commit();
                return result;
            }
        } catch (const DbError& error) {
            if (!outermost || attempt >= kActionAttempts || !isRaceLost(store, error))
                throw;
            waitBeforeRetry(attempt);
        }
    }
}

} // namespace zelvor
