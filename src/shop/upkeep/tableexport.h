#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zelvor {

class Store;

// The names of the tables an export can write.
QStringList exportableTables();
// Every row of a table as CSV (csvBytes), headed by its column names; values as a grid shows
// them. Throws UserError for a name that is no table of the shop.
QByteArray tableCsv(const Store& store, const QString& table);

} // namespace zelvor
