#pragma once

#include "store/engine.h"
#include "store/paging.h"
#include "store/waitend.h"

#include <QString>
#include <QVector>
#include <QStringList>
#include <functional>

class QSqlDatabase;

namespace zelvor {

class Store;
struct Table;

// A setting of the connection changed for work on many rows at once: the statement that reads
// it, the one that sets it for the work, and the one that sets it back (%1 for the value read).
struct BulkSetting {
    QString read;
    QString bulk;
    QString restore;
};

// Everything the two engines spell differently, behind one face: a store picks its engine's
// dialect once, when it opens, and the rest of the program writes statements both engines read
// alike. A dialect holds no state of its own, so a store's connection can keep what it learns
// (prepared statements, say) beside it.
class Dialect {
public:
    virtual ~Dialect() = default;

    virtual Engine engine() const = 0;
    virtual QString driverName() const = 0;
    // Whether the connection was closed under the program (a server restarted, a network down):
    // the client library tells, where the driver does not notice. Never so for the file.
    virtual bool connectionBad(const QSqlDatabase& db) const = 0;
    // The statement that bounds how long a row another counter holds is waited for; empty where
    // one writer at a time leaves nothing to wait for.
    virtual QString lockBound(int ms) const = 0;

    // Transaction control, which the server's driver cannot run as prepared statements.
    virtual void begin(QSqlDatabase& db) const = 0;
    virtual void commit(QSqlDatabase& db) const = 0;
    virtual void rollback(QSqlDatabase& db) const = 0;

    // What a new, empty database needs before the shop's tables can be created: on a server, the
    // case-blind text type and the table that holds the schema version.
    virtual QStringList prepareDatabase() const = 0;
    // The statement that creates one of the shop's tables, text compared without regard to case.
    virtual QString createTable(const Table& table) const = 0;
    // The type of a column added by a schema upgrade: "text", "integer" or "real".
    virtual QString columnType(const QString& kind) const = 0;
    // The statements after which a table's rows can be added to but never changed or removed: a
    // trigger that refuses it, and on the server no right to it for the program's role either.
    virtual QStringList appendOnly(const QString& table) const = 0;
    // Indexes that let a prefix search (startsWith) on a name column use an index, and the
    // statements that remove them to make them anew: none on the file, whose ordinary index on a
    // case-blind column serves it.
    virtual QStringList prefixIndexes() const = 0;
    virtual QStringList dropPrefixIndexes() const = 0;
    // Indexes that give the lists read a page at a time in the order of their keys, a missing key
    // first: none on the file, whose indexes end with the rowid and sort a missing key first anyway.
    virtual QStringList orderedListIndexes() const = 0;

    // The statements that create the ledger's totals table and keep it in step with the ledger: the
    // total credit of receipt rows and debit of payment rows, in whole units (receiptunits,
    // paymentunits); and those that remove the table and what keeps it.
    virtual QStringList ledgerTotals() const = 0;
    virtual QStringList dropLedgerTotals() const = 0;
    // Around rows stored in bulk into the ledger: its totals row would be rewritten for each of them,
    // so the trigger rests and the totals are counted once at the end. Nothing on the file.
    virtual QStringList pauseLedgerTotals() const = 0;
    virtual QStringList resumeLedgerTotals() const = 0;
    // The statements that keep the journal's last number and hash in a row of their own, where a
    // counter holds the chain's end while it adds to it; none on the file, whose one writer reads
    // the journal's last row as the end.
    virtual QStringList journalEnd() const = 0;
    // The journal chain's end as one row (seq, hash) for a from clause; seq null or 0 before the
    // first row. Read with the store's forUpdate inside a transaction, it is held until it ends.
    virtual QString journalEndRow() const = 0;
    // The statements that create each product's day sums (store/productsales.h), fill them from the
    // stored invoices and keep them in step with the sales books; and those that rest their keeping
    // around rows stored in bulk, then make them once at the end. Nothing rests on the file.
    virtual QStringList productSales() const = 0;
    virtual QStringList pauseProductSales() const = 0;
    virtual QStringList resumeProductSales() const = 0;
    // After rows were stored with the row keys they had elsewhere, in a table whose row key is a
    // column of its own (rowid): the statement after which the next row stored gets a key beyond
    // theirs; empty where the engine does that by itself.
    virtual QString continueRowKeys(const QString& table) const = 0;

    // The schema version a database carries, and the statements that record one.
    virtual int storedVersion(const Store& store) const = 0;
    virtual QStringList recordVersion(int version) const = 0;
    // One row per column of every table: tablename, columnname (both lower case).
    virtual QString tableColumns() const = 0;

    // What a name column is ordered by when it is listed by the letters typed: the column on the
    // file, its folded text in byte order on the server, which the prefix index holds in that order.
    virtual QString nameKey(const QString& column) const = 0;
    // A text as the engine compares texts without regard to case: two texts it takes for equal
    // have the same key.
    virtual QString caseKey(const QString& text) const = 0;
    // How many rows one statement of work in bulk carries: rows stored, or things looked up.
    virtual int rowsPerStatement() const = 0;
    // The settings of a connection that work on many rows at once changes while it lasts (none
    // where it needs none).
    virtual QVector<BulkSetting> bulkSettings() const = 0;
    // For the pages after the first of a list of the names that begin with one of the patterns:
    // its rows once past the first name, which all lie below bound, written so that the engine
    // reads each page off the name's index from the last name read on; none where the first page's
    // condition serves as well.
    virtual std::optional<Condition> namesBelow(const QString& column, const QVariantList& patterns,
                                                const QString& bound) const = 0;
    // A condition true for the rows whose column begins with the bound text (a LIKE pattern ending
    // in %), without regard to case, served by an index; and the same condition no index serves.
    virtual QString startsWith(const QString& column) const = 0;
    virtual QString startsWithUnindexed(const QString& column) const = 0;
    // A condition true for the rows whose column is one of the numbers of one bound JSON array
    // text ("[1,2,3]"): one value however many there are.
    virtual QString inNumberList(const QString& column) const = 0;
    // The items of one bound JSON array as the rows of a table `asked`, whose columns v1, v2, ...
    // are each item's values of these kinds: "text", compared as the engine compares texts without
    // regard to case, or "integer". With one kind the items are the values ("["TEA","SOAP"]"),
    // with more each is an array of them ("[["HV",12],...]"), as jsonRowsText writes them.
    virtual QString askedRows(const QStringList& kinds) const = 0;
    // Whether a query may hand its rows over as the engine finds them. The server's driver would
    // then lose the rest of a result when another statement runs before it is read to the end, as
    // an action does when it changes each row it reads; there a result is fetched whole.
    virtual bool readsRowsAsTheyCome() const = 0;
    // The column that tells a table's rows apart in the order they were stored.
    virtual QString rowKey(const QString& table) const = 0;
    // A header's whole voucher number as its line rows hold it, compared as they are indexed.
    virtual QString asLineNumber(const QString& column) const = 0;

    // The statement that tries to take a lock on one bound name until the transaction ends, telling
    // whether it did (empty on the file); and the wait for it, during which keepWaiting is asked
    // again and again, so that the program stays alive and the clerk can give the wait up.
    virtual QString lockAttempt() const = 0;
    // The statement that tries to take locks on `count` bound names in their order, stopping at the
    // first one it cannot take, and tells how many it took (empty on the file).
    virtual QString lockAttempts(int count) const = 0;
    virtual WaitEnd waitForLock(const QSqlDatabase& db, const QString& name,
                                const std::function<bool()>& keepWaiting) const = 0;
    // The statements that try to take a lock on one bound name for as long as the connection lives
    // (telling whether it did), and that let go of it. Empty on the file, which has one counter.
    virtual QString claimStatement() const = 0;
    virtual QString letGoStatement() const = 0;
    // Whether a statement was refused because a lock it waited for was not granted within the bound.
    virtual bool isLockTimeout(const QString& errorNumber) const = 0;
    // Appended to a query whose rows the transaction is about to change from what it read, so that
    // another counter's change waits instead of being overwritten.
    // A locking read's ending that passes over rows another transaction holds, instead of waiting
    // for them; empty where a read takes no row locks.
    virtual QString forUpdateSkipLocked() const = 0;
    // Runs a locking read (no values) without blocking the program while the server waits for its
    // rows, asking keepWaiting as waitForLock does.
    virtual WaitEnd waitForRows(const QSqlDatabase& db, const QString& sql,
                                const std::function<bool()>& keepWaiting) const = 0;
    virtual QString forUpdate() const = 0;
    // Whether a failed statement lost a race with another counter and the action may be run again:
    // a serialization failure, a deadlock, a number another counter stored first, or a schema
    // changed under a statement it had prepared.
    virtual bool isRetryable(const QString& errorNumber) const = 0;

protected:
    // The ledger's totals as they stand, for a table created on a ledger that already has rows.
    static QString fillLedgerTotals();
    // "receiptunits = ..., paymentunits = ...": the totals with one ledger row (OLD or NEW) counted
    // out (sign "-") or in ("+"), its type compared as compare says.
    static QString ledgerTotalsChange(const QString& row, const QString& sign, const QString& compare);
};

} // namespace zelvor
