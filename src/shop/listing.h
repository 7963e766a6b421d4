#pragma once

#include "shop/textrows.h"

#include <optional>

namespace zelvor {

// What a report's grid and total box show.
struct Listing {
    TextRows rows;
    QString total;
};

// A total box's text: "0" when nothing was summed.
QString totalText(std::optional<double> sum);

} // namespace zelvor
