#pragma once

#include "shop/values/decimal.h"
#include "shop/values/textrows.h"

namespace zelvor {

// What a report's grid and total box show.
struct Listing {
    TextRows rows;
    QString total;
};

// A total box's text from a sum of units in a statement (unitsSum): "0" when nothing was summed.
QString totalText(const QVariant& units);

} // namespace zelvor
