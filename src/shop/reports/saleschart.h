#pragma once

#include "shop/reports/topproducts.h"
#include "shop/values/decimal.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace zelvor {

class DateFormat;
class Store;

// One day's sales, its cash ("C") and credit ("D") invoices apart, at what they are worth.
struct DaySales {
    QDate day;
    Decimal cash;
    Decimal credit;
};

// What the sales chart shows for a period, both days included: every day of it, days without a
// sale at nothing, and the ten products whose lines came to most (ties by name).
struct SalesChart {
    QVector<DaySales> days;
    QVector<ProductSales> topProducts;
};

constexpr int kTopProducts = 10;

SalesChart salesChart(const Store& store, const DateFormat& dates, QDate from, QDate to);

} // namespace zelvor
