/*
 * Defines the four registers as constant records that one RegisterScreen reads, so what sets them
 * apart is data here. Each record joins a book, a layout table, a tab order function and the texts
 * for screen and printout. The screen builds its controls from the layout, sets up the party list
 * if partyWise is set, then calls tabOrder. It finds controls by name, so a table must hold each
 * name the screen asks for in its mode.
 */
#include "screens/reports/registervariant.h"
#include "screens/common/forms.h"
#include "screens/reports/registercontrols.h"

namespace zelvor {

using namespace registerctl;

namespace {

using K = ControlKind;

// kFirstLabel carries the total's caption here, and sheet() reads it under that name as
// totalCaption. The total box ends flush with the grid: 6000 + 2175 and 240 + 7935 both give 8175.
const ControlSpec kSalesDatewise[] = {
    {.kind = K::Label, .name = kFromLabel, .left = 1080, .top = 540, .caption = "From"},
    {.kind = K::Date, .name = kFrom, .left = 1680, .top = 480, .width = 2175, .height = 375},
    {.kind = K::Label, .name = kToLabel, .left = 4440, .top = 540, .caption = "To"},
    {.kind = K::Date, .name = kTo, .left = 4920, .top = 480, .width = 2295, .height = 375},
    {.kind = K::Button, .name = kOk, .left = 7440, .top = 480, .width = 1095, .height = 375, .caption = "Ok"},
    {.kind = K::Grid, .name = kVouchers, .left = 240, .top = 1320, .width = 7935, .height = 4695, .purpose = "vouchers"},
    {.kind = K::Label, .name = kFirstLabel, .left = 4320, .top = 6360, .caption = "Total (Rs.)"},
    {.kind = K::Text, .name = kTotal, .left = 6000, .top = 6240, .width = 2175, .height = 495},
    {.kind = K::Button, .name = kClose, .left = 360, .top = 6720, .width = 1335, .height = 375, .caption = "Close"},
    {.kind = K::Button, .name = kPrint, .left = 1920, .top = 6720, .width = 1335, .height = 375, .caption = "Print"},
};

// The sales date-wise table moved: every control is 240 lower, the period row 240 further right
// and the rest 360 further right, as the grid goes from 240 to 600. Sizes and captions are the
// same.
const ControlSpec kPurchaseDatewise[] = {
    {.kind = K::Label, .name = kFromLabel, .left = 1320, .top = 780, .caption = "From"},
    {.kind = K::Date, .name = kFrom, .left = 1920, .top = 720, .width = 2175, .height = 375},
    {.kind = K::Label, .name = kToLabel, .left = 4680, .top = 780, .caption = "To"},
    {.kind = K::Date, .name = kTo, .left = 5160, .top = 720, .width = 2295, .height = 375},
    {.kind = K::Button, .name = kOk, .left = 7680, .top = 720, .width = 1095, .height = 375, .caption = "Ok"},
    {.kind = K::Grid, .name = kVouchers, .left = 600, .top = 1560, .width = 7935, .height = 4695, .purpose = "vouchers"},
    {.kind = K::Label, .name = kFirstLabel, .left = 4680, .top = 6600, .caption = "Total (Rs.)"},
    {.kind = K::Text, .name = kTotal, .left = 6360, .top = 6480, .width = 2175, .height = 495},
    {.kind = K::Button, .name = kClose, .left = 720, .top = 6960, .width = 1335, .height = 375, .caption = "Close"},
    {.kind = K::Button, .name = kPrint, .left = 2280, .top = 6960, .width = 1335, .height = 375, .caption = "Print"},
};

// The party list comes last so that it drops down over the pickers.
const ControlSpec kSalesPartywise[] = {
    {.kind = K::Label, .name = kFirstLabel, .left = 1800, .top = 540, .caption = "Party:"},
    {.kind = K::Text, .name = kParty, .left = 2520, .top = 480, .width = 4455, .height = 420},
    {.kind = K::Label, .name = kFromLabel, .left = 720, .top = 1020, .caption = "From Date "},
    {.kind = K::Date, .name = kFrom, .left = 1800, .top = 960, .width = 2175, .height = 375},
    {.kind = K::Label, .name = kToLabel, .left = 4320, .top = 1020, .caption = "To Date"},
    {.kind = K::Date, .name = kTo, .left = 5160, .top = 960, .width = 2055, .height = 375},
    {.kind = K::Button, .name = kOk, .left = 7680, .top = 600, .width = 1095, .height = 495, .caption = "Ok"},
    {.kind = K::Grid, .name = kVouchers, .left = 720, .top = 1560, .width = 7815, .height = 4575, .purpose = "vouchers"},
    {.kind = K::Label, .name = kPartywiseTotalLabel, .left = 5280, .top = 6240, .caption = "Total (Rs.)"},
    {.kind = K::Text, .name = kTotal, .left = 6840, .top = 6240, .width = 1695, .height = 495},
    {.kind = K::Button, .name = kClose, .left = 600, .top = 6960, .width = 1335, .height = 495, .caption = "Close"},
    {.kind = K::Button, .name = kPrint, .left = 2280, .top = 6960, .width = 1335, .height = 495, .caption = "Print"},
    {.kind = K::Grid, .name = kPartyList, .left = 2520, .top = 840, .width = 4455, .height = 1695, .hidden = true, .purpose = "party list"},
};

// The party list stays last here too, since it covers other controls when shown: it runs from 840
// down to 2535, across the pickers at 960 and into the voucher grid at 1680. Its left and width
// repeat the party box's, so the two line up.
const ControlSpec kPurchasePartywise[] = {
    {.kind = K::Label, .name = kFirstLabel, .left = 1680, .top = 540, .caption = "Party:"},
    {.kind = K::Text, .name = kParty, .left = 2400, .top = 480, .width = 4455, .height = 420},
    {.kind = K::Label, .name = kFromLabel, .left = 600, .top = 1020, .caption = "From Date "},
    {.kind = K::Date, .name = kFrom, .left = 1680, .top = 960, .width = 2175, .height = 375},
    {.kind = K::Label, .name = kToLabel, .left = 4200, .top = 1020, .caption = "To Date"},
    {.kind = K::Date, .name = kTo, .left = 5040, .top = 960, .width = 2055, .height = 375},
    {.kind = K::Button, .name = kOk, .left = 7560, .top = 600, .width = 1095, .height = 495, .caption = "Ok"},
    {.kind = K::Grid, .name = kVouchers, .left = 480, .top = 1680, .width = 7935, .height = 4575, .purpose = "vouchers"},
    {.kind = K::Label, .name = kPartywiseTotalLabel, .left = 5160, .top = 6480, .caption = "Total (Rs.)"},
    {.kind = K::Text, .name = kTotal, .left = 6720, .top = 6480, .width = 1695, .height = 495},
    {.kind = K::Button, .name = kClose, .left = 600, .top = 6960, .width = 1335, .height = 495, .caption = "Close"},
    {.kind = K::Button, .name = kPrint, .left = 2280, .top = 6960, .width = 1335, .height = 495, .caption = "Print"},
    {.kind = K::Grid, .name = kPartyList, .left = 2400, .top = 840, .width = 4455, .height = 1695, .hidden = true, .purpose = "party list"},
};

// One function serves both date-wise layouts because their control names are the same. To comes
// before From, against their left-to-right order on the screen.
void datewiseTabOrder(const Controls& c)
{
    c.setTabOrder({kTo, kFrom, kOk, kVouchers, kTotal, kClose, kPrint});
}

void salesPartywiseTabOrder(const Controls& c)
{
    c.setTabOrder({kTo, kParty, kPartyList, kFrom, kOk, kVouchers, kTotal, kPrint, kClose});
}

// Differs from the sales order: the voucher grid comes before Ok, and the party box and its list
// come after Print.
void purchasePartywiseTabOrder(const Controls& c)
{
    c.setTabOrder({kTo, kFrom, kVouchers, kOk, kTotal, kPrint, kParty, kPartyList, kClose});
}

// The initialisers must follow the order of the members in RegisterVariant. partyWise is left out
// and so false, which leaves escapeHidesPartyList unread. Each record must set tabOrder: the
// screen calls it without testing for the nullptr default.
const RegisterVariant kSalesDatewiseRegister{
    .formName = kSalesDatewiseForm,
    .caption = QStringLiteral("Sales Datewise Report"),
    .book = salesBook(),
    .printedTitle = QStringLiteral("Datewise Sales Register"),
    .dateHeadingGap = 5,
    .voucherScreen = kSalesForm,
    .layout = kSalesDatewise,
    .tabOrder = datewiseTabOrder,
};

// book and voucherScreen must belong together: a click in the grid passes the number found under
// the book's numberColumn to that screen. dateHeadingGap reaches only the printed sheet, 8 here
// against 5 for sales.
const RegisterVariant kPurchaseDatewiseRegister{
    .formName = kPurchaseDatewiseForm,
    .caption = QStringLiteral("Purchase Datewise Report"),
    .book = purchaseBook(),
    .printedTitle = QStringLiteral("Datewise Purchase Register"),
    .dateHeadingGap = 8,
    .voucherScreen = kPurchaseForm,
    .layout = kPurchaseDatewise,
    .tabOrder = datewiseTabOrder,
};

// partyWise makes the screen put the party's text into the query and on the sheet, and set both
// dates to today whenever it is activated; the date-wise registers do neither.
const RegisterVariant kSalesPartywiseRegister{
    .formName = kSalesPartywiseForm,
    .caption = QStringLiteral("Partywise Sales Report"),
    .book = salesBook(),
    .partyWise = true,
    .printedTitle = QStringLiteral("Partywise Sales Register"),
    .dateHeadingGap = 5,
    .voucherScreen = kSalesForm,
    .escapeHidesPartyList = true,
    .layout = kSalesPartywise,
    .tabOrder = salesPartywiseTabOrder,
};

// With escapeHidesPartyList false the suggestion list is set up not to hide on Escape; picking a
// row still hides it.
const RegisterVariant kPurchasePartywiseRegister{
    .formName = kPurchasePartywiseForm,
    .caption = QStringLiteral("Partywise Purchase Report"),
    .book = purchaseBook(),
    .partyWise = true,
    .printedTitle = QStringLiteral("Partywise Purchase Register"),
    .dateHeadingGap = 8,
    .voucherScreen = kPurchaseForm,
    .escapeHidesPartyList = false,
    .layout = kPurchasePartywise,
    .tabOrder = purchasePartywiseTabOrder,
};

} // namespace

// RegisterScreen keeps the reference, so a record must outlive every screen built from it; these
// have static storage.
const RegisterVariant& salesDatewiseRegister() { return kSalesDatewiseRegister; }
const RegisterVariant& purchaseDatewiseRegister() { return kPurchaseDatewiseRegister; }
const RegisterVariant& salesPartywiseRegister() { return kSalesPartywiseRegister; }
const RegisterVariant& purchasePartywiseRegister() { return kPurchasePartywiseRegister; }

} // namespace zelvor
