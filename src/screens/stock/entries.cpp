/*
 * Supplies the Stock screen's form name, its caption and a function that creates a new screen on
 * each call.
 */
#include "screens/stock/entries.h"

#include "screens/stock/stockscreen.h"
#include "screens/common/forms.h"

namespace zelvor {

std::vector<ScreenEntry> stockScreens()
{
    return {
        {kStockForm, QStringLiteral("Stock"), [](AppContext& context) { return new StockScreen(context); }},
    };
}

} // namespace zelvor
