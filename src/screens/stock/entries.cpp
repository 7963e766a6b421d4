#include "screens/stock/entries.h"

#include "screens/stock/stockscreen.h"

namespace zelvor {

std::vector<ScreenEntry> stockScreens()
{
    return {
        {QStringLiteral("Form13"), QStringLiteral("Stock"), [](AppContext& context) { return new StockScreen(context); }},
    };
}

} // namespace zelvor
