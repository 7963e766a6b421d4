#pragma once

#include "screens/common/controls.h"
#include "screens/reports/listing.h"

#include <span>

namespace zelvor {

class Store;

// What the sales and the purchase day book differ in.
struct DayBookVariant {
    QString formName;
    QString caption;
    QString table;
    // The grid's columns, as a select list.
    QString columns;
    std::span<const ControlSpec> layout;
};

const DayBookVariant& salesDayBook();
const DayBookVariant& purchaseDayBook();

// The vouchers whose date text is today's date text, and the total of their netamt.
Listing dayBook(const Store& store, const DayBookVariant& book, const QString& today);

} // namespace zelvor
