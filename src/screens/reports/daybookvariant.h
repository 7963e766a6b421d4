#pragma once

#include "screens/common/controls.h"
#include "shop/reports/daybook.h"

#include <span>

namespace zelvor {

// What the sales and the purchase day book screens differ in: their book and their layout.
struct DayBookVariant {
    QString formName;
    QString caption;
    const DayBook& book;
    std::span<const ControlSpec> layout;
};

const DayBookVariant& salesDayBookVariant();
const DayBookVariant& purchaseDayBookVariant();

} // namespace zelvor
