#include "screens/reports/entries.h"

#include "screens/reports/daybook.h"
#include "screens/reports/daybookscreen.h"
#include "screens/reports/registerscreen.h"
#include "screens/reports/registervariant.h"

namespace zelvor {

namespace {

ScreenEntry dayBookEntry(const DayBookVariant& variant)
{
    return {variant.formName, variant.caption,
            [&variant](AppContext& context) { return new DayBookScreen(context, variant); }};
}

ScreenEntry registerEntry(const RegisterVariant& variant)
{
    return {variant.formName, variant.caption,
            [&variant](AppContext& context) { return new RegisterScreen(context, variant); }};
}

} // namespace

std::vector<ScreenEntry> reportScreens()
{
    return {
        dayBookEntry(salesDayBook()),
        registerEntry(salesDatewiseRegister()),
        registerEntry(salesPartywiseRegister()),
        dayBookEntry(purchaseDayBook()),
        registerEntry(purchaseDatewiseRegister()),
        registerEntry(purchasePartywiseRegister()),
    };
}

} // namespace zelvor
