#include "screens/owner/entries.h"

#include "screens/common/forms.h"
#include "screens/owner/dayclosescreen.h"
#include "screens/owner/lowstockscreen.h"
#include "screens/owner/saleschartscreen.h"

namespace zelvor {

std::vector<ScreenEntry> ownerScreens()
{
    return {
        {kDayCloseForm, QStringLiteral("Day Close"), [](AppContext& context) { return new DayCloseScreen(context); }},
        {kSalesChartForm, QStringLiteral("Sales Chart"),
         [](AppContext& context) { return new SalesChartScreen(context); }},
        {kLowStockForm, QStringLiteral("Low Stock"), [](AppContext& context) { return new LowStockScreen(context); }},
    };
}

} // namespace zelvor
