#pragma once

#include "shop/values/decimal.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace zelvor {

class Store;

struct ProductSales {
    QString product;
    Decimal amount;
};

// The products whose lines of dated invoices came to most in a period, both days included, at
// most count of them, the largest first and ties by name.
QVector<ProductSales> topProducts(const Store& store, QDate from, QDate to, int count);

} // namespace zelvor
