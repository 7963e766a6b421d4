#pragma once

#include "shop/lists/pagedquery.h"
#include "shop/values/textrows.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace zelvor {

class Store;

// A list narrowed as a name is typed, read a page at a time in name order: its query for the typed text.
using TypeAhead = std::function<PagedQuery(const Store& store, const QString& typed)>;
// A short list narrowed as a name is typed, read whole: its rows for the typed text.
using NameRows = std::function<TextRows(const Store& store, const QString& typed)>;

// The typed text followed by "%".
QVariantList typedPrefix(const QString& typed);
// The typed text and its capitals (é gives É, ß gives SS), each followed by "%".
QVariantList typedOrCapitals(const QString& typed);

// The parties whose name begins with the typed text, taking the text as typed and in capitals,
// so that a screen which keeps lower case also finds the names the party master stored in
// capitals, accented letters included. In name order, as a shop can have a hundred thousand.
TypeAhead partyNames();

// Every product whose name begins with the typed text, with its stock summed over its stock rows
// (empty when it has none) and its box number, in the order of the names.
TypeAhead productNames();

// The Product Master's list: name and short name of the products whose name begins with the typed text.
TypeAhead productMasterNames();
// The Party Master's list: name and ID of the parties whose name begins with the typed text.
TypeAhead partyMasterNames();
// The Product Master's company search: code and name of the companies whose name begins with the
// typed text, in the order they are stored.
NameRows companyNames();

} // namespace zelvor
