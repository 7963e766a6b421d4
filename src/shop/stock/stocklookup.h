#pragma once

#include "shop/lists/typeahead.h"
#include "shop/values/textrows.h"

#include <QString>
#include <optional>

namespace zelvor {

class Store;

// Bought, sold and in hand, as the figure boxes show them (empty when there is no value).
struct StockSums {
    QString total;
    QString used;
    QString available;
};

// One rate group of an item code: its rate and its figures.
struct RateGroup {
    QString rate;
    StockSums figures;
};

// The products whose name begins with the typed text, with their company: prodname, psrno,
// companyname, cmpid, in name order.
TypeAhead stockProductNames();

// The figures summed over every stock row of the product (serial number and company code).
StockSums productTotals(const Store& store, double psrno, const QString& cmpid);

// The item code of every stock row of the product, one row per stock row.
TextRows productItemCodes(const Store& store, double psrno, const QString& cmpid);

// The first rate group of the stock rows with this item code and product name; none without rows.
std::optional<RateGroup> firstRateGroup(const Store& store, const QString& model, const QString& prodname);

} // namespace zelvor
