#include "screens/vouchers/variant.h"

namespace zelvor {

namespace {

constexpr ControlSpec label(const char* name, int left, int top, const char* caption, bool hidden = false)
{
    return {.kind = ControlKind::Label, .name = name, .left = left, .top = top, .caption = caption, .hidden = hidden};
}

constexpr ControlSpec text(const char* name, int left, int top, int width, int height, bool hidden = false)
{
    return {.kind = ControlKind::Text, .name = name, .left = left, .top = top, .width = width, .height = height,
            .hidden = hidden};
}

constexpr ControlSpec button(const char* name, int left, int top, int width, int height, const char* caption,
                             const char* tip = "")
{
    return {.kind = ControlKind::Button, .name = name, .left = left, .top = top, .width = width, .height = height,
            .caption = caption, .tip = tip};
}

constexpr ControlSpec grid(const char* name, int left, int top, int width, int height, bool hidden = false,
                           const char* parent = "")
{
    return {.kind = ControlKind::Grid, .name = name, .left = left, .top = top, .width = width, .height = height,
            .parent = parent, .hidden = hidden};
}

constexpr ControlSpec box(const char* name, int left, int top, int width, int height)
{
    return {.kind = ControlKind::Box, .name = name, .left = left, .top = top, .width = width, .height = height,
            .hidden = true};
}

// The lines grid comes before the product list's container, so the list lies over it when shown.
const ControlSpec kSalesLayout[] = {
    label("Label27", 2760, 240, "C/D"),
    text("Text23", 3600, 240, 615, 375),
    label("Label1", 4320, 240, "Invoice No :"),
    text("txtpono", 5280, 240, 1275, 375),
    label("Label2", 6840, 240, "Date :"),
    text("txtdate", 7440, 240, 1455, 375),
    label("Label3", 2760, 720, "Party:"),
    text("Text20", 3600, 720, 2535, 405),
    label("Label21", 2760, 1320, "cmpid", true),
    text("Text17", 3600, 1320, 1815, 375, true),
    label("Label22", 5640, 1320, "psrno", true),
    text("Text18", 6360, 1320, 1695, 375, true),
    label("Label17", 2760, 1920, "Product Name:"),
    text("Text9", 2640, 2280, 2175, 465),
    label("Label20", 4920, 1920, "item code"),
    text("Text16", 5040, 2280, 855, 465),
    label("Label16", 6360, 1920, "Qty"),
    text("Text15", 6240, 2280, 615, 465),
    label("Label15", 7080, 1920, "Rate"),
    text("Text14", 7080, 2280, 735, 465),
    label("Label11", 8040, 1920, "Amount"),
    text("Text1", 8040, 2280, 855, 465),
    button("cmdadd", 9120, 2160, 705, 465, "&Add"),
    grid("MSHFlexGrid1", 2640, 2880, 7215, 4095),
    box("Picture1", 2640, 2760, 7935, 3375),
    grid("MSHFlexGrid2", 0, 0, 7935, 3135, false, "Picture1"),
    grid("MSHFlexGrid4", 3600, 1080, 4335, 1695, true),
    label("Label5", 5520, 7200, "Total Amount"),
    text("Text6", 7560, 7080, 2175, 495),
    label("Label8", 4920, 7920, "Discount"),
    text("Text5", 6120, 7800, 975, 495),
    label("Label9", 7200, 7920, "%"),
    text("Text8", 7560, 7800, 2175, 495),
    label("Label10", 5520, 8520, "GRAND TOTAL"),
    text("Text7", 7560, 8400, 2175, 495),
    button("cmdclose", 2640, 9120, 1185, 465, "&Close", "Close this form"),
    button("Command2", 3960, 9120, 1815, 495, "&End Inventory"),
    button("Command3", 5880, 9120, 1215, 495, "&Print"),
    button("Command4", 7200, 9120, 1095, 495, "C&ancel"),
};

// The party list stands to the right of the screen here, not under the party field.
const ControlSpec kPurchaseLayout[] = {
    label("Label27", 2520, 240, "C/D"),
    text("Text23", 3600, 240, 615, 375),
    label("Label1", 4440, 240, "Purchse Order No :"),
    text("txtpono", 6840, 240, 1275, 375),
    label("Label2", 8280, 240, "Date :"),
    text("txtdate", 9120, 240, 1455, 375),
    label("Label3", 2520, 780, "Party:"),
    text("Text20", 3600, 720, 2535, 405),
    label("Label21", 2520, 1320, "cmpid", true),
    text("Text17", 3600, 1320, 1815, 375, true),
    label("Label22", 5640, 1320, "psrno", true),
    text("Text18", 6480, 1320, 1695, 375, true),
    label("Label17", 3480, 1920, "Product Name:"),
    text("Text9", 3480, 2280, 2175, 465),
    label("Label20", 5760, 1920, "Item code"),
    text("Text16", 5880, 2280, 1095, 465),
    label("Label16", 7200, 1920, "Qty"),
    text("Text15", 7200, 2280, 495, 465),
    label("Label15", 7920, 1920, "Rate"),
    text("Text14", 7920, 2280, 735, 465),
    label("Label11", 8760, 1920, "Amount"),
    text("Text1", 8880, 2280, 735, 465),
    button("cmdadd", 9840, 2280, 705, 465, "&Add"),
    grid("MSHFlexGrid1", 3360, 2880, 6015, 4095),
    box("Picture1", 3360, 2880, 7215, 3255),
    grid("MSHFlexGrid2", 0, 0, 7095, 3135, false, "Picture1"),
    grid("MSHFlexGrid4", 10320, 1080, 3855, 2055, true),
    label("Label5", 5400, 7200, "Total Amount"),
    text("Text6", 7080, 7080, 2175, 495),
    button("cmdclose", 3600, 7800, 1185, 465, "&Close", "Close this form"),
    button("Command2", 4920, 7800, 1815, 495, "&End Inventory"),
    button("Command3", 6840, 7800, 1215, 495, "&Print"),
    button("Command4", 8160, 7800, 1095, 495, "C&ancel"),
};

} // namespace

const VoucherVariant& salesVariant()
{
    static const VoucherVariant variant{
        .formName = QStringLiteral("Form11"),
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
        .formName = QStringLiteral("Form12"),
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
