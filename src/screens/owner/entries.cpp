/*
 * Offers the owner's screens as entries of form, title and a function that builds the screen when
 * called, so listing them builds none.
 */
#include "screens/owner/entries.h"

#include "charts/barchart.h"
#include "core/errors.h"
#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/owner/dayclosescreen.h"
#include "screens/owner/lowstockscreen.h"
#include "screens/owner/saleschartscreen.h"

namespace zelvor {

namespace {

// The sales chart with the charts module's drawing; none, and the reason shown, without it.
Screen* salesChartScreen(AppContext& context, const QStringList& folders)
{
    try {
        // The cast must match the signature the module exports, as nothing checks it. The entry is
        // then called to get the drawing, which the screen receives by reference.
        const auto entry = reinterpret_cast<ChartDrawingEntry>(
            moduleEntry(QLatin1String(kChartsModule), kChartDrawingEntry, folders));
        return new SalesChartScreen(context, *entry());
    } catch (const UserError& error) {
        context.messages.show(QStringLiteral("The Sales Chart cannot be shown. %1").arg(error.text()));
        return nullptr;
    }
}

} // namespace

std::vector<ScreenEntry> ownerScreens(const QStringList& chartFolders)
{
    // The folders are captured by copy, because the entry is used after this call's reference may
    // have ended.
    return {
        {kDayCloseForm, QStringLiteral("Day Close"), [](AppContext& context) { return new DayCloseScreen(context); }},
        {kSalesChartForm, QStringLiteral("Sales Chart"),
         [chartFolders](AppContext& context) { return salesChartScreen(context, chartFolders); }},
        {kLowStockForm, QStringLiteral("Low Stock"), [](AppContext& context) { return new LowStockScreen(context); }},
    };
}

} // namespace zelvor
