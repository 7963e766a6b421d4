/*
 * Gives the shop's SQLite file its answers to what the Dialect interface asks of an engine. Much
 * of it hands back SQL text or lists of statements, which the caller runs in the order given; an
 * empty list leaves the caller nothing to run. Transactions begin through the FileWaits passed at
 * construction, and that reference is the only state the object holds.
 */
#pragma once

#include "store/dialect.h"

namespace zelvor {

class FileWaits;

// The shop's file: one writer at a time, nothing shared with another counter.
class SqliteDialect final : public Dialect {
public:
    // Its transactions begin through waits: another counter's write is waited for, told and bounded.
    explicit SqliteDialect(FileWaits& waits) : m_waits(waits) {}

    Engine engine() const override { return Engine::SQLite; }
    QString driverName() const override;
    bool connectionBad(const QSqlDatabase& db) const override;
    QString lockBound(int ms) const override;

    void begin(QSqlDatabase& db) const override;
    void commit(QSqlDatabase& db) const override;
    void rollback(QSqlDatabase& db) const override;

    QStringList prepareDatabase() const override;
    QString createTable(const Table& table) const override;
    QString columnType(const QString& kind) const override;
    QStringList appendOnly(const QString& table) const override;
    QStringList prefixIndexes() const override;
    QStringList dropPrefixIndexes() const override;
    QStringList orderedListIndexes() const override;

    // ledgerTotals and dropLedgerTotals must name the same table and triggers: one created by the
    // first and left out of the second would survive the drop and make the next creation fail.
    QStringList ledgerTotals() const override;
    QStringList dropLedgerTotals() const override;
    QStringList pauseLedgerTotals() const override;
    QStringList resumeLedgerTotals() const override;
    QStringList journalEnd() const override;
    QString journalEndRow() const override;
    QStringList productSales() const override;
    QStringList pauseProductSales() const override;
    QStringList resumeProductSales() const override;
    QString continueRowKeys(const QString& table) const override;

    // Runs its query itself through store instead of returning text for the caller, so store's
    // connection must be open.
    int storedVersion(const Store& store) const override;
    QStringList recordVersion(int version) const override;
    QString tableColumns() const override;

    QString nameKey(const QString& column) const override;
    QString caseKey(const QString& text) const override;
    int rowsPerStatement() const override;
    QVector<BulkSetting> bulkSettings() const override;
    std::optional<Condition> namesBelow(const QString& column, const QVariantList& patterns,
                                        const QString& bound) const override;
    QString startsWith(const QString& column) const override;
    QString startsWithUnindexed(const QString& column) const override;
    QString inNumberList(const QString& column) const override;
    QString askedRows(const QStringList& kinds) const override;
    bool readsRowsAsTheyCome() const override;
    QString rowKey(const QString& table) const override;
    QString asLineNumber(const QString& column) const override;

    QString lockAttempt() const override;
    QString lockAttempts(int count) const override;
    WaitEnd waitForLock(const QSqlDatabase& db, const QString& name,
                        const std::function<bool()>& keepWaiting) const override;
    // Store::claim takes an empty text as a claim granted without asking the engine; any other
    // text is run with the lower-cased name as its one value, and its first column is read as yes
    // or no.
    QString claimStatement() const override;
    QString letGoStatement() const override;
    bool isLockTimeout(const QString& errorNumber) const override;
    QString forUpdate() const override;
    QString forUpdateSkipLocked() const override;
    WaitEnd waitForRows(const QSqlDatabase& db, const QString& sql,
                        const std::function<bool()>& keepWaiting) const override;
    bool isRetryable(const QString& errorNumber) const override;

private:
    // Must outlive the dialect: Store declares its FileWaits before its dialect, so it is made
    // first and destroyed last.
    FileWaits& m_waits;
};

} // namespace zelvor
