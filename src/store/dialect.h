#pragma once

#include "store/engine.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace zelvor {

class Store;
struct Table;

// Everything the two engines spell differently, in one place. The rest of the program writes
// statements both engines read alike.
namespace dialect {

QString driverName(Engine engine);

// The statements after which a table's rows can be added to but never changed or removed: a
// trigger that refuses it, and on the server no right to it for the program's role either.
QStringList appendOnly(Engine engine, const QString& table);

// Transaction control, which the server's driver cannot run as prepared statements.
void begin(Engine engine, QSqlDatabase& db);
void commit(Engine engine, QSqlDatabase& db);
void rollback(Engine engine, QSqlDatabase& db);

// What a new, empty database needs before the shop's tables can be created: on a server, the
// case-blind text type and the table that holds the schema version.
QStringList prepareDatabase(Engine engine);
// The statement that creates one of the shop's tables, text compared without regard to case.
QString createTable(Engine engine, const Table& table);
// The type of a column added by a schema upgrade: "text", "integer" or "real".
QString columnType(Engine engine, const QString& kind);
// Indexes that let a prefix search (startsWith) on table.column use an index: none on SQLite,
// whose ordinary index on a case-blind column serves it.
QStringList prefixIndexes(Engine engine);

// The statements that remove the prefix indexes prefixIndexes made, to make them anew.
QStringList dropPrefixIndexes(Engine engine);
// Indexes that give the lists read a page at a time in the order of their keys, a missing key
// first: none on the file, whose indexes end with the rowid and sort a missing key first anyway.
QStringList orderedListIndexes(Engine engine);

// The statements that create the ledger's totals table and keep it in step with the ledger: the
// total credit of receipt rows and debit of payment rows, in whole units (receiptunits, paymentunits).
QStringList ledgerTotals(Engine engine);
// The statements that remove the totals table and what keeps it.
QStringList dropLedgerTotals(Engine engine);

// Around rows stored in bulk into the ledger: its totals row would be rewritten for each of them,
// so the trigger rests and the totals are counted once at the end. Nothing on the file.
QStringList pauseLedgerTotals(Engine engine);
QStringList resumeLedgerTotals(Engine engine);
// After rows were stored with the row keys they had elsewhere, in a table whose row key is a
// column of its own (rowid): the statement after which the next row stored gets a key beyond
// theirs; empty where the engine does that by itself.
QString continueRowKeys(Engine engine, const QString& table);

// The schema version a database carries, and the statements that record one.
int storedVersion(const Store& store);
QStringList recordVersion(Engine engine, int version);

// One row per column of every table: tablename, columnname (both lower case).
QString tableColumns(Engine engine);

// What a name column is ordered by when it is listed by the letters typed: the column on the file,
// its folded text in byte order on the server, which the prefix index holds in that order.
QString nameKey(Engine engine, const QString& column);
// Whether the engine narrows its walk of an index by every bound a statement puts on the key (the
// server), rather than walking it from one lower bound only (the file).
bool joinsIndexBounds(Engine engine);
// A condition true for the rows whose column begins with the bound text (a LIKE pattern ending
// in %), without regard to case, served by an index.
QString startsWith(Engine engine, const QString& column);
// startsWith as a condition no index serves.
QString startsWithUnindexed(Engine engine, const QString& column);
// A condition true for the rows whose column is one of the numbers of one bound JSON array
// text ("[1,2,3]"): one value however many there are.
QString inNumberList(Engine engine, const QString& column);
// Whether a query may hand its rows over as the engine finds them. The server's driver would
// then lose the rest of a result when another statement runs before it is read to the end, as
// an action does when it changes each row it reads; there a result is fetched whole.
bool readsRowsAsTheyCome(Engine engine);
// The column that tells a table's rows apart in the order they were stored: rowid, which the
// server's tables carry as a column of their own, save the receipt table, shown whole as stored;
// no screen writes that one, so its rows keep their place on the server.
QString rowKey(Engine engine, const QString& table);
// A header's whole voucher number as its line rows hold it, compared as they are indexed.
QString asLineNumber(Engine engine, const QString& column);
// The statement that takes a lock on one name (bound as $1) until the transaction ends, waiting
// for it; and the one that tries to take it (bound as ?), telling whether it did. Empty on the file.
QString lockStatement(Engine engine);
QString lockAttempt(Engine engine);
// The statements that try to take a lock on one bound name for as long as the connection lives
// (telling whether it did), and that let go of it.
QString claimStatement(Engine engine);
QString letGoStatement(Engine engine);
// Whether a statement was refused because a lock it waited for was not granted within the bound.
bool isLockTimeout(Engine engine, const QString& errorNumber);
// Appended to a query whose rows the transaction is about to change from what it read, so that
// another counter's change waits instead of being overwritten.
QString forUpdate(Engine engine);

// Whether a failed statement lost a race with another counter and the action may be run again:
// a serialization failure, a deadlock, or a number another counter stored first.
bool isRetryable(Engine engine, const QString& errorNumber);

} // namespace dialect
} // namespace zelvor
