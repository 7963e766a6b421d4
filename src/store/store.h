#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace zelvor {

// The one connection of a run, with the helpers every action uses.
// Statements take their values as bound parameters ("?"), never spliced into the text.
// An empty or null text is stored as empty text; QVariant() stores NULL.
// A refused statement throws DbError.
class Store {
public:
    enum class Access { ReadWrite, ReadOnly };

    // Opens the SQLite file at path on a connection of its own; a read-only one never changes the file.
    explicit Store(const QString& path, Access access = Access::ReadWrite);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    QString path() const { return m_path; }
    QSqlDatabase database() const;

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
    QString m_connectionName;
    QString m_path;
    Observer m_observer;
    friend class Transaction;
    mutable int m_transactionDepth = 0; // transactions open on the connection, the outermost first
};

// Scoped write transaction: BEGIN IMMEDIATE on construction, ROLLBACK unless committed.
// Immediate, so that a second writer waits at the start instead of failing at its first write.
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

} // namespace zelvor
