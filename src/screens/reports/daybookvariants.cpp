/*
 * Defines the sales and the purchase day book as two constant records, each joining a form name, a
 * caption, a book and a layout table. Both tables use the same four control names, so one screen
 * class can serve either.
 */
#include "screens/reports/daybookvariant.h"
#include "screens/common/forms.h"
#include "screens/reports/daybookcontrols.h"

namespace zelvor {

using namespace daybookctl;

namespace {

using K = ControlKind;

const ControlSpec kSalesDayBook[] = {
    {.kind = K::Grid, .name = kVouchers, .left = 600, .top = 840, .width = 10815, .height = 4695, .purpose = "vouchers"},
    {.kind = K::Label, .name = kTotalLabel, .left = 7440, .top = 5760, .caption = "Total (Rs.)"},
    {.kind = K::Text, .name = kTotal, .left = 9000, .top = 5640, .width = 2175, .height = 495},
    {.kind = K::Button, .name = kClose, .left = 720, .top = 6120, .width = 1215, .height = 375, .caption = "&Close "},
};

const ControlSpec kPurchaseDayBook[] = {
    {.kind = K::Grid, .name = kVouchers, .left = 1560, .top = 1080, .width = 7935, .height = 4695, .purpose = "vouchers"},
    {.kind = K::Label, .name = kTotalLabel, .left = 5640, .top = 6000, .caption = "Total (Rs.)"},
    {.kind = K::Text, .name = kTotal, .left = 7200, .top = 5880, .width = 2175, .height = 495},
    {.kind = K::Button, .name = kClose, .left = 1680, .top = 6360, .width = 1335, .height = 375, .caption = "&Close"},
};

// book is a reference and layout a span, so neither is copied: what they refer to must last as
// long as this record.
const DayBookVariant kSales{
    .formName = kSalesDayBookForm,
    .caption = QStringLiteral("Sales-Day Book"),
    .book = salesDayBook(),
    .layout = kSalesDayBook,
};

const DayBookVariant kPurchase{
    .formName = kPurchaseDayBookForm,
    .caption = QStringLiteral("Purchase Day Book"),
    .book = purchaseDayBook(),
    .layout = kPurchaseDayBook,
};

} // namespace

// DayBookScreen keeps the reference it is given, so these return objects with static storage,
// never temporaries.
const DayBookVariant& salesDayBookVariant() { return kSales; }
const DayBookVariant& purchaseDayBookVariant() { return kPurchase; }

} // namespace zelvor
