#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zelvor {

class Store;

struct Column {
    const char* name;
    const char* type; // TEXT (compared without regard to case), INTEGER (whole) or REAL
};

struct Table {
    const char* name;
    std::vector<Column> columns;
};

// The ten tables of the shop's data.
const std::vector<Table>& schemaTables();

// The tables of the counter's day beside them: prints of each voucher, cancellations, day closes and
// reorder levels.
const std::vector<Table>& countersDayTables();

// The version of the schema this program writes (kept in the database's user_version).
int schemaVersion();

// Creates every table and index; for a new, empty database only.
void createSchema(const Store& store);
// Creates the tables and indexes as an older schema version had them, for testing the upgrades.
void createSchema(const Store& store, int version);

// Whether an existing database has an older schema; refuses one written by a newer program.
bool needsUpgrade(const Store& store);
// Brings an older database's schema up to this program's, in one transaction.
void upgradeSchema(const Store& store);

// Whether a database holds no tables at all, as a server database made for a new shop.
bool isEmptyDatabase(const Store& store);

// What is missing from an existing database's tables; empty when all is there.
QStringList schemaProblems(const Store& store);

} // namespace zelvor
