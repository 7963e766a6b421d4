#pragma once

#include "shop/lists/listing.h"

#include <QString>

namespace zelvor {

class Store;
struct VoucherBook;

// What the sales and the purchase day book differ in: whose vouchers they list, in which columns.
struct DayBook {
    const VoucherBook& vouchers;
    // The grid's columns, as a select list.
    QString columns;
};

const DayBook& salesDayBook();
const DayBook& purchaseDayBook();

// The vouchers whose date text is today's date text, and the total of their netamt.
Listing dayBook(const Store& store, const DayBook& book, const QString& today);

} // namespace zelvor
