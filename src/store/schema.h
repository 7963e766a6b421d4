#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zelvor {

class Store;

struct Column {
    const char* name;
    const char* type; // TEXT (compared without regard to case), INTEGER or REAL
};

struct Table {
    const char* name;
    std::vector<Column> columns;
};

// The ten tables of the shop's data.
const std::vector<Table>& schemaTables();

// Creates every table and index; for a new, empty database only.
void createSchema(const Store& store);

// What is missing from an existing database's tables; empty when all is there.
QStringList schemaProblems(const Store& store);

} // namespace zelvor
