/*
 * Describes the sales and purchase vouchers as data: a table of controls for each, and a
 * VoucherVariant that joins the table to a form name, caption, book, rules and five switches for
 * behaviour. The tables share the control names of voucherctl, so one piece of code can find the
 * same field on either form. The discount, percent and grand total controls are in the sales table
 * alone, so code that looks them up must first know which form it has. Each variant is built on
 * the first call of its function and shared from then on.
 */
#include "screens/vouchers/variant.h"
#include "screens/common/forms.h"
#include "screens/vouchers/vouchercontrols.h"

namespace zelvor {

using namespace voucherctl;

namespace {

using K = ControlKind;

// The lines grid comes before the product list's container, so the list lies over it when shown.
const ControlSpec kSalesLayout[] = {
    {.kind = K::Label, .name = kTypeLabel, .left = 2760, .top = 240, .caption = "C/D"},
    {.kind = K::Text, .name = kType, .left = 3600, .top = 240, .width = 615, .height = 375},
    {.kind = K::Label, .name = kNumberLabel, .left = 4320, .top = 240, .caption = "Invoice No :"},
    {.kind = K::Text, .name = kNumber, .left = 5280, .top = 240, .width = 1275, .height = 375},
    {.kind = K::Label, .name = kDateLabel, .left = 6840, .top = 240, .caption = "Date :"},
    {.kind = K::Text, .name = kDate, .left = 7440, .top = 240, .width = 1455, .height = 375},
    {.kind = K::Label, .name = kPartyLabel, .left = 2760, .top = 720, .caption = "Party:"},
    {.kind = K::Text, .name = kParty, .left = 3600, .top = 720, .width = 2535, .height = 405},
    {.kind = K::Label, .name = kCompanyIdLabel, .left = 2760, .top = 1320, .caption = "cmpid", .hidden = true},
    {.kind = K::Text, .name = kCompanyId, .left = 3600, .top = 1320, .width = 1815, .height = 375, .hidden = true},
    {.kind = K::Label, .name = kSerialLabel, .left = 5640, .top = 1320, .caption = "psrno", .hidden = true},
    {.kind = K::Text, .name = kSerial, .left = 6360, .top = 1320, .width = 1695, .height = 375, .hidden = true},
    {.kind = K::Label, .name = kProductLabel, .left = 2760, .top = 1920, .caption = "Product Name:"},
    {.kind = K::Text, .name = kProduct, .left = 2640, .top = 2280, .width = 2175, .height = 465},
    {.kind = K::Label, .name = kItemCodeLabel, .left = 4920, .top = 1920, .caption = "item code"},
    {.kind = K::Text, .name = kItemCode, .left = 5040, .top = 2280, .width = 855, .height = 465},
    {.kind = K::Label, .name = kQtyLabel, .left = 6360, .top = 1920, .caption = "Qty"},
    {.kind = K::Text, .name = kQty, .left = 6240, .top = 2280, .width = 615, .height = 465},
    {.kind = K::Label, .name = kRateLabel, .left = 7080, .top = 1920, .caption = "Rate"},
    {.kind = K::Text, .name = kRate, .left = 7080, .top = 2280, .width = 735, .height = 465},
    {.kind = K::Label, .name = kAmountLabel, .left = 8040, .top = 1920, .caption = "Amount"},
    {.kind = K::Text, .name = kAmount, .left = 8040, .top = 2280, .width = 855, .height = 465},
    {.kind = K::Button, .name = kAdd, .left = 9120, .top = 2160, .width = 705, .height = 465, .caption = "&Add"},
    {.kind = K::Grid, .name = kLines, .left = 2640, .top = 2880, .width = 7215, .height = 4095, .purpose = "invoice lines"},
    {.kind = K::Box, .name = kProductPanel, .left = 2640, .top = 2760, .width = 7935, .height = 3375, .hidden = true, .purpose = "product search"},
    {.kind = K::Grid, .name = kProductList, .width = 7935, .height = 3135, .parent = kProductPanel, .purpose = "product list"},
    {.kind = K::Grid, .name = kPartyList, .left = 3600, .top = 1080, .width = 4335, .height = 1695, .hidden = true, .purpose = "party list"},
    {.kind = K::Label, .name = kTotalLabel, .left = 5520, .top = 7200, .caption = "Total Amount"},
    {.kind = K::Text, .name = kTotal, .left = 7560, .top = 7080, .width = 2175, .height = 495},
    {.kind = K::Label, .name = kDiscountLabel, .left = 4920, .top = 7920, .caption = "Discount"},
    {.kind = K::Text, .name = kDiscount, .left = 6120, .top = 7800, .width = 975, .height = 495},
    {.kind = K::Label, .name = kPercentLabel, .left = 7200, .top = 7920, .caption = "%"},
    {.kind = K::Text, .name = kDiscountAmount, .left = 7560, .top = 7800, .width = 2175, .height = 495, .purpose = "Discount amount"},
    {.kind = K::Label, .name = kGrandTotalLabel, .left = 5520, .top = 8520, .caption = "GRAND TOTAL"},
    {.kind = K::Text, .name = kGrandTotal, .left = 7560, .top = 8400, .width = 2175, .height = 495},
    {.kind = K::Button, .name = kClose, .left = 2640, .top = 9120, .width = 1185, .height = 465, .caption = "&Close", .tip = "Close this form"},
    {.kind = K::Button, .name = kEndInventory, .left = 3960, .top = 9120, .width = 1815, .height = 495, .caption = "&End Inventory"},
    {.kind = K::Button, .name = kPrint, .left = 5880, .top = 9120, .width = 1215, .height = 495, .caption = "&Print"},
    {.kind = K::Button, .name = kCancel, .left = 7200, .top = 9120, .width = 1095, .height = 495, .caption = "C&ancel"},
};

// The party list stands to the right of the screen here, not under the party field.
const ControlSpec kPurchaseLayout[] = {
    {.kind = K::Label, .name = kTypeLabel, .left = 2520, .top = 240, .caption = "C/D"},
    {.kind = K::Text, .name = kType, .left = 3600, .top = 240, .width = 615, .height = 375},
    {.kind = K::Label, .name = kNumberLabel, .left = 4440, .top = 240, .caption = "Purchse Order No :"},
    {.kind = K::Text, .name = kNumber, .left = 6840, .top = 240, .width = 1275, .height = 375},
    {.kind = K::Label, .name = kDateLabel, .left = 8280, .top = 240, .caption = "Date :"},
    {.kind = K::Text, .name = kDate, .left = 9120, .top = 240, .width = 1455, .height = 375},
    {.kind = K::Label, .name = kPartyLabel, .left = 2520, .top = 780, .caption = "Party:"},
    {.kind = K::Text, .name = kParty, .left = 3600, .top = 720, .width = 2535, .height = 405},
    {.kind = K::Label, .name = kCompanyIdLabel, .left = 2520, .top = 1320, .caption = "cmpid", .hidden = true},
    {.kind = K::Text, .name = kCompanyId, .left = 3600, .top = 1320, .width = 1815, .height = 375, .hidden = true},
    {.kind = K::Label, .name = kSerialLabel, .left = 5640, .top = 1320, .caption = "psrno", .hidden = true},
    {.kind = K::Text, .name = kSerial, .left = 6480, .top = 1320, .width = 1695, .height = 375, .hidden = true},
    {.kind = K::Label, .name = kProductLabel, .left = 3480, .top = 1920, .caption = "Product Name:"},
    {.kind = K::Text, .name = kProduct, .left = 3480, .top = 2280, .width = 2175, .height = 465},
    {.kind = K::Label, .name = kItemCodeLabel, .left = 5760, .top = 1920, .caption = "Item code"},
    {.kind = K::Text, .name = kItemCode, .left = 5880, .top = 2280, .width = 1095, .height = 465},
    {.kind = K::Label, .name = kQtyLabel, .left = 7200, .top = 1920, .caption = "Qty"},
    {.kind = K::Text, .name = kQty, .left = 7200, .top = 2280, .width = 495, .height = 465},
    {.kind = K::Label, .name = kRateLabel, .left = 7920, .top = 1920, .caption = "Rate"},
    {.kind = K::Text, .name = kRate, .left = 7920, .top = 2280, .width = 735, .height = 465},
    {.kind = K::Label, .name = kAmountLabel, .left = 8760, .top = 1920, .caption = "Amount"},
    {.kind = K::Text, .name = kAmount, .left = 8880, .top = 2280, .width = 735, .height = 465},
    {.kind = K::Button, .name = kAdd, .left = 9840, .top = 2280, .width = 705, .height = 465, .caption = "&Add"},
    {.kind = K::Grid, .name = kLines, .left = 3360, .top = 2880, .width = 6015, .height = 4095, .purpose = "voucher lines"},
    {.kind = K::Box, .name = kProductPanel, .left = 3360, .top = 2880, .width = 7215, .height = 3255, .hidden = true, .purpose = "product search"},
    {.kind = K::Grid, .name = kProductList, .width = 7095, .height = 3135, .parent = kProductPanel, .purpose = "product list"},
    {.kind = K::Grid, .name = kPartyList, .left = 10320, .top = 1080, .width = 3855, .height = 2055, .hidden = true, .purpose = "party list"},
    {.kind = K::Label, .name = kTotalLabel, .left = 5400, .top = 7200, .caption = "Total Amount"},
    {.kind = K::Text, .name = kTotal, .left = 7080, .top = 7080, .width = 2175, .height = 495},
    {.kind = K::Button, .name = kClose, .left = 3600, .top = 7800, .width = 1185, .height = 465, .caption = "&Close", .tip = "Close this form"},
    {.kind = K::Button, .name = kEndInventory, .left = 4920, .top = 7800, .width = 1815, .height = 495, .caption = "&End Inventory"},
    {.kind = K::Button, .name = kPrint, .left = 6840, .top = 7800, .width = 1215, .height = 495, .caption = "&Print"},
    {.kind = K::Button, .name = kCancel, .left = 8160, .top = 7800, .width = 1095, .height = 495, .caption = "C&ancel"},
};

} // namespace

// The product list is not marked hidden itself; it sits in a panel that is, so showing or hiding
// the panel does both. The panel runs from 2760 to 2760 + 3375 = 6135 down, over the lines grid
// that starts at 2880, which is why their order in the table matters. The party list opens at
// 1080, just under the party box that ends at 720 + 405 = 1125, and reaches 1080 + 1695 = 2775, so
// while shown it also covers the product entry row at 2280.
const VoucherVariant& salesVariant()
{
    // A local static is built once, on the first call, even if several threads arrive together.
    // The book and rules are thus asked for on first use and not during program start, when other
    // files' globals may not be ready. The named members must stay in the order VoucherVariant
    // declares them. One left out would silently take its default, so a new switch should be set
    // in both variants.
    static const VoucherVariant variant{
        .formName = kSalesForm,
        .caption = QStringLiteral("Sales"),
        .book = salesBook(),
        .rules = salesRules(),
        .layout = kSalesLayout,
        .productListLeadsToQty = false,
        .activationWidensLines = false,
        .loadWidensLines = true,
        .detailsOnLinesClick = true,
        .escInNumberHidesProducts = false,
    };
    // Callers get a reference to the one const object, which lasts until the program ends, so they
    // may keep it but cannot change it for one screen alone.
    return variant;
}

// Each of the five switches has the opposite value to the sales one, so code that tests a switch
// takes a different path on the two forms. The panel is wider than the lines grid here: it reaches
// 3360 + 7215 = 10575 across, against 3360 + 6015 = 9375. The party list starts at 10320 and ends
// at 1080 + 2055 = 3135 down, so it meets the panel's top right corner, and coming later in the
// table it lies on top there.
const VoucherVariant& purchaseVariant()
{
    // Built once on first use, like the sales variant, and independent of it: calling one function
    // does not build the other. The lines grid is widened on activation here, while sales has that
    // switch off and the one for loading on, so a change to how the lines are widened has to be
    // tried on both forms.
    static const VoucherVariant variant{
        .formName = kPurchaseForm,
        .caption = QStringLiteral("Purchase"),
        .book = purchaseBook(),
        .rules = purchaseRules(),
        .layout = kPurchaseLayout,
        .productListLeadsToQty = true,
        .activationWidensLines = true,
        .loadWidensLines = false,
        .detailsOnLinesClick = false,
        .escInNumberHidesProducts = true,
    };
    return variant;
}

} // namespace zelvor
