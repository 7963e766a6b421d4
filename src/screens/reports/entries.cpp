/*
 * Builds the list of report screens, each with its form name, caption and a factory that makes the
 * screen when called.
 */
#include "screens/reports/entries.h"

#include "screens/reports/daybookscreen.h"
#include "screens/reports/daybookvariant.h"
#include "screens/reports/registerscreen.h"
#include "screens/reports/registervariant.h"

namespace zelvor {

namespace {

// The factory captures the variant by reference and runs after this function has returned, so only
// variants that live as long as the program may be passed in.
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
        dayBookEntry(salesDayBookVariant()),
        registerEntry(salesDatewiseRegister()),
        registerEntry(salesPartywiseRegister()),
        dayBookEntry(purchaseDayBookVariant()),
        registerEntry(purchaseDatewiseRegister()),
        registerEntry(purchasePartywiseRegister()),
    };
}

} // namespace zelvor
