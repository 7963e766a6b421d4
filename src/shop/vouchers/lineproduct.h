#pragma once

#include "shop/lists/pagedquery.h"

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

// The product list after an Add: every product with its stock, by company and serial number.
PagedQuery productRefill(const Store& store);

// The line amount shown as the quantity is typed: quantity times rate, read forgivingly; empty
// when either is no figure of the shop or the product is too large.
QString lineAmount(const QString& qty, const QString& rate);

} // namespace zelvor
