#include "screens/vouchers/variant.h"
#include "screens/common/forms.h"

namespace zelvor {

namespace {

using K = ControlKind;

// The lines grid comes before the product list's container, so the list lies over it when shown.
const ControlSpec kSalesLayout[] = {
    {.kind = K::Label, .name = "Label27", .left = 2760, .top = 240, .caption = "C/D"},
    {.kind = K::Text, .name = "Text23", .left = 3600, .top = 240, .width = 615, .height = 375},
    {.kind = K::Label, .name = "Label1", .left = 4320, .top = 240, .caption = "Invoice No :"},
    {.kind = K::Text, .name = "txtpono", .left = 5280, .top = 240, .width = 1275, .height = 375},
    {.kind = K::Label, .name = "Label2", .left = 6840, .top = 240, .caption = "Date :"},
    {.kind = K::Text, .name = "txtdate", .left = 7440, .top = 240, .width = 1455, .height = 375},
    {.kind = K::Label, .name = "Label3", .left = 2760, .top = 720, .caption = "Party:"},
    {.kind = K::Text, .name = "Text20", .left = 3600, .top = 720, .width = 2535, .height = 405},
    {.kind = K::Label, .name = "Label21", .left = 2760, .top = 1320, .caption = "cmpid", .hidden = true},
    {.kind = K::Text, .name = "Text17", .left = 3600, .top = 1320, .width = 1815, .height = 375, .hidden = true},
    {.kind = K::Label, .name = "Label22", .left = 5640, .top = 1320, .caption = "psrno", .hidden = true},
    {.kind = K::Text, .name = "Text18", .left = 6360, .top = 1320, .width = 1695, .height = 375, .hidden = true},
    {.kind = K::Label, .name = "Label17", .left = 2760, .top = 1920, .caption = "Product Name:"},
    {.kind = K::Text, .name = "Text9", .left = 2640, .top = 2280, .width = 2175, .height = 465},
    {.kind = K::Label, .name = "Label20", .left = 4920, .top = 1920, .caption = "item code"},
    {.kind = K::Text, .name = "Text16", .left = 5040, .top = 2280, .width = 855, .height = 465},
    {.kind = K::Label, .name = "Label16", .left = 6360, .top = 1920, .caption = "Qty"},
    {.kind = K::Text, .name = "Text15", .left = 6240, .top = 2280, .width = 615, .height = 465},
    {.kind = K::Label, .name = "Label15", .left = 7080, .top = 1920, .caption = "Rate"},
    {.kind = K::Text, .name = "Text14", .left = 7080, .top = 2280, .width = 735, .height = 465},
    {.kind = K::Label, .name = "Label11", .left = 8040, .top = 1920, .caption = "Amount"},
    {.kind = K::Text, .name = "Text1", .left = 8040, .top = 2280, .width = 855, .height = 465},
    {.kind = K::Button, .name = "cmdadd", .left = 9120, .top = 2160, .width = 705, .height = 465, .caption = "&Add"},
    {.kind = K::Grid, .name = "MSHFlexGrid1", .left = 2640, .top = 2880, .width = 7215, .height = 4095},
    {.kind = K::Box, .name = "Picture1", .left = 2640, .top = 2760, .width = 7935, .height = 3375, .hidden = true},
    {.kind = K::Grid, .name = "MSHFlexGrid2", .width = 7935, .height = 3135, .parent = "Picture1"},
    {.kind = K::Grid, .name = "MSHFlexGrid4", .left = 3600, .top = 1080, .width = 4335, .height = 1695, .hidden = true},
    {.kind = K::Label, .name = "Label5", .left = 5520, .top = 7200, .caption = "Total Amount"},
    {.kind = K::Text, .name = "Text6", .left = 7560, .top = 7080, .width = 2175, .height = 495},
    {.kind = K::Label, .name = "Label8", .left = 4920, .top = 7920, .caption = "Discount"},
    {.kind = K::Text, .name = "Text5", .left = 6120, .top = 7800, .width = 975, .height = 495},
    {.kind = K::Label, .name = "Label9", .left = 7200, .top = 7920, .caption = "%"},
    {.kind = K::Text, .name = "Text8", .left = 7560, .top = 7800, .width = 2175, .height = 495},
    {.kind = K::Label, .name = "Label10", .left = 5520, .top = 8520, .caption = "GRAND TOTAL"},
    {.kind = K::Text, .name = "Text7", .left = 7560, .top = 8400, .width = 2175, .height = 495},
    {.kind = K::Button, .name = "cmdclose", .left = 2640, .top = 9120, .width = 1185, .height = 465, .caption = "&Close", .tip = "Close this form"},
    {.kind = K::Button, .name = "Command2", .left = 3960, .top = 9120, .width = 1815, .height = 495, .caption = "&End Inventory"},
    {.kind = K::Button, .name = "Command3", .left = 5880, .top = 9120, .width = 1215, .height = 495, .caption = "&Print"},
    {.kind = K::Button, .name = "Command4", .left = 7200, .top = 9120, .width = 1095, .height = 495, .caption = "C&ancel"},
};

// The party list stands to the right of the screen here, not under the party field.
const ControlSpec kPurchaseLayout[] = {
    {.kind = K::Label, .name = "Label27", .left = 2520, .top = 240, .caption = "C/D"},
    {.kind = K::Text, .name = "Text23", .left = 3600, .top = 240, .width = 615, .height = 375},
    {.kind = K::Label, .name = "Label1", .left = 4440, .top = 240, .caption = "Purchse Order No :"},
    {.kind = K::Text, .name = "txtpono", .left = 6840, .top = 240, .width = 1275, .height = 375},
    {.kind = K::Label, .name = "Label2", .left = 8280, .top = 240, .caption = "Date :"},
    {.kind = K::Text, .name = "txtdate", .left = 9120, .top = 240, .width = 1455, .height = 375},
    {.kind = K::Label, .name = "Label3", .left = 2520, .top = 780, .caption = "Party:"},
    {.kind = K::Text, .name = "Text20", .left = 3600, .top = 720, .width = 2535, .height = 405},
    {.kind = K::Label, .name = "Label21", .left = 2520, .top = 1320, .caption = "cmpid", .hidden = true},
    {.kind = K::Text, .name = "Text17", .left = 3600, .top = 1320, .width = 1815, .height = 375, .hidden = true},
    {.kind = K::Label, .name = "Label22", .left = 5640, .top = 1320, .caption = "psrno", .hidden = true},
    {.kind = K::Text, .name = "Text18", .left = 6480, .top = 1320, .width = 1695, .height = 375, .hidden = true},
    {.kind = K::Label, .name = "Label17", .left = 3480, .top = 1920, .caption = "Product Name:"},
    {.kind = K::Text, .name = "Text9", .left = 3480, .top = 2280, .width = 2175, .height = 465},
    {.kind = K::Label, .name = "Label20", .left = 5760, .top = 1920, .caption = "Item code"},
    {.kind = K::Text, .name = "Text16", .left = 5880, .top = 2280, .width = 1095, .height = 465},
    {.kind = K::Label, .name = "Label16", .left = 7200, .top = 1920, .caption = "Qty"},
    {.kind = K::Text, .name = "Text15", .left = 7200, .top = 2280, .width = 495, .height = 465},
    {.kind = K::Label, .name = "Label15", .left = 7920, .top = 1920, .caption = "Rate"},
    {.kind = K::Text, .name = "Text14", .left = 7920, .top = 2280, .width = 735, .height = 465},
    {.kind = K::Label, .name = "Label11", .left = 8760, .top = 1920, .caption = "Amount"},
    {.kind = K::Text, .name = "Text1", .left = 8880, .top = 2280, .width = 735, .height = 465},
    {.kind = K::Button, .name = "cmdadd", .left = 9840, .top = 2280, .width = 705, .height = 465, .caption = "&Add"},
    {.kind = K::Grid, .name = "MSHFlexGrid1", .left = 3360, .top = 2880, .width = 6015, .height = 4095},
    {.kind = K::Box, .name = "Picture1", .left = 3360, .top = 2880, .width = 7215, .height = 3255, .hidden = true},
    {.kind = K::Grid, .name = "MSHFlexGrid2", .width = 7095, .height = 3135, .parent = "Picture1"},
    {.kind = K::Grid, .name = "MSHFlexGrid4", .left = 10320, .top = 1080, .width = 3855, .height = 2055, .hidden = true},
    {.kind = K::Label, .name = "Label5", .left = 5400, .top = 7200, .caption = "Total Amount"},
    {.kind = K::Text, .name = "Text6", .left = 7080, .top = 7080, .width = 2175, .height = 495},
    {.kind = K::Button, .name = "cmdclose", .left = 3600, .top = 7800, .width = 1185, .height = 465, .caption = "&Close", .tip = "Close this form"},
    {.kind = K::Button, .name = "Command2", .left = 4920, .top = 7800, .width = 1815, .height = 495, .caption = "&End Inventory"},
    {.kind = K::Button, .name = "Command3", .left = 6840, .top = 7800, .width = 1215, .height = 495, .caption = "&Print"},
    {.kind = K::Button, .name = "Command4", .left = 8160, .top = 7800, .width = 1095, .height = 495, .caption = "C&ancel"},
};

} // namespace

const VoucherVariant& salesVariant()
{
    static const VoucherVariant variant{
        .formName = kSalesForm,
        .caption = QStringLiteral("Sales"),
        .book = salesBook(),
        .layout = kSalesLayout,
        .productListLeadsToQty = false,
        .activationWidensLines = false,
        .loadWidensLines = true,
        .settleEmpties = {QStringLiteral("Text20"), QStringLiteral("txtpono"), QStringLiteral("Text16"),
                          QStringLiteral("Text6"), QStringLiteral("Text7"), QStringLiteral("Text5"),
                          QStringLiteral("Text8")},
        .settleRestartType = {},
        .detailsOnLinesClick = true,
        .cancelKeepsTotalWithoutHeader = true,
        .cancelClearsLines = true,
        .cancelEmpties = {QStringLiteral("txtpono"), QStringLiteral("Text16"), QStringLiteral("Text1"),
                          QStringLiteral("Text6")},
        .cancelDisables = {QStringLiteral("Command4"), QStringLiteral("Command3")},
        .escInNumberHidesProducts = false,
    };
    return variant;
}

const VoucherVariant& purchaseVariant()
{
    static const VoucherVariant variant{
        .formName = kPurchaseForm,
        .caption = QStringLiteral("Purchase"),
        .book = purchaseBook(),
        .layout = kPurchaseLayout,
        .productListLeadsToQty = true,
        .activationWidensLines = true,
        .loadWidensLines = false,
        .settleEmpties = {QStringLiteral("Text23"), QStringLiteral("Text20"), QStringLiteral("txtpono"),
                          QStringLiteral("Text16")},
        .settleRestartType = QStringLiteral("C"),
        .detailsOnLinesClick = false,
        .cancelKeepsTotalWithoutHeader = false,
        .cancelClearsLines = false,
        .cancelEmpties = {QStringLiteral("txtpono"), QStringLiteral("Text20"), QStringLiteral("Text15"),
                          QStringLiteral("Text14"), QStringLiteral("Text1"), QStringLiteral("Text6")},
        .cancelDisables = {QStringLiteral("Command4"), QStringLiteral("Command2"), QStringLiteral("Command3")},
        .escInNumberHidesProducts = true,
    };
    return variant;
}

} // namespace zelvor
