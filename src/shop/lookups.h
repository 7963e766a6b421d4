#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

namespace zelvor {

class Store;

// A list narrowed as a name is typed: its statement, and the values the typed text binds to it.
// Its rows come in a fixed order, so that the list can be read a page at a time.
struct TypeAhead {
    QString statement;
    std::function<QVariantList(const QString& typed)> values;
};

// The typed text followed by "%".
QVariantList typedPrefix(const QString& typed);
// The typed text and its capitals (é gives É, ß gives SS), each followed by "%".
QVariantList typedOrCapitals(const QString& typed);

// The parties whose name begins with the typed text, taking the text as typed and in capitals,
// so that a screen which keeps lower case also finds the names the party master stored in
// capitals, accented letters included. In name order, as a shop can have a hundred thousand.
TypeAhead partyNames(const Store& store);

// Every product whose name begins with the typed text, with its stock summed over its stock rows
// (empty when it has none) and its box number, in the order of the names.
TypeAhead productNames(const Store& store);

} // namespace zelvor
