#pragma once

#include "screens/common/suggestionlist.h"

#include <QString>
#include <optional>

namespace zelvor {

class Store;

// What the product master gives a voucher line.
struct Product {
    QString prodname;
    QString cmpid;
    QString psrno;
    QString model;
    QString rate;
};

// The product of that name, or of that item code, when the product master has one.
std::optional<Product> productByName(const Store& store, const QString& prodname);
std::optional<Product> productByCode(const Store& store, const QString& model);

// The product list while a name is typed: every product whose name begins with the typed
// text, with its stock summed over its stock rows (empty when it has none) and its box number,
// in the order of the names, a page at a time. The screen adds where it shows and what a pick does.
SuggestionSetup productNameList(const Store& store, TextBox* searchBox, Grid* list);
// The product list after an Add: every product with its stock, by company and serial number.
QString productRefillStatement();

// The line amount shown as the quantity is typed: quantity times rate, read forgivingly.
QString lineAmount(const QString& qty, const QString& rate);

} // namespace zelvor
