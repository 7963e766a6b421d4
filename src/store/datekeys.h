#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace zelvor {

class Store;

// The tables whose rows carry a date text (dat) and beside it its sortable key (datkey, yyyymmdd).
const QStringList& datedTables();

// Gives every row that has a date text but no key the key of that text (a null key when the text
// is not a date), in one transaction. keyOf reads a text with the program's date pattern. Needed
// once after the upgrade that brought the keys, and for rows any other writer left without one.
void fillDateKeys(const Store& store, const std::function<QVariant(const QString& text)>& keyOf);

} // namespace zelvor
