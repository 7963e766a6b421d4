#include "screens/reports/daybook.h"

namespace zelvor {

namespace {

using K = ControlKind;

const ControlSpec kSalesDayBook[] = {
    {.kind = K::Grid, .name = "MSHFlexGrid1", .left = 600, .top = 840, .width = 10815, .height = 4695},
    {.kind = K::Label, .name = "Label1", .left = 7440, .top = 5760, .caption = "Total (Rs.)"},
    {.kind = K::Text, .name = "Text3", .left = 9000, .top = 5640, .width = 2175, .height = 495},
    {.kind = K::Button, .name = "Command1", .left = 720, .top = 6120, .width = 1215, .height = 375, .caption = "&Close "},
};

const ControlSpec kPurchaseDayBook[] = {
    {.kind = K::Grid, .name = "MSHFlexGrid1", .left = 1560, .top = 1080, .width = 7935, .height = 4695},
    {.kind = K::Label, .name = "Label1", .left = 5640, .top = 6000, .caption = "Total (Rs.)"},
    {.kind = K::Text, .name = "Text3", .left = 7200, .top = 5880, .width = 2175, .height = 495},
    {.kind = K::Button, .name = "Command1", .left = 1680, .top = 6360, .width = 1335, .height = 375, .caption = "&Close"},
};

const DayBookVariant kSales{
    .formName = QStringLiteral("Form2"),
    .caption = QStringLiteral("Sales-Day Book"),
    .table = QStringLiteral("salesmain"),
    .columns = QStringLiteral("invoice, dat as Date, party, trans, dis, disamt, netamt, gd"),
    .layout = kSalesDayBook,
};

const DayBookVariant kPurchase{
    .formName = QStringLiteral("Form4"),
    .caption = QStringLiteral("Purchase Day Book"),
    .table = QStringLiteral("purchasemain"),
    .columns = QStringLiteral("pono, dat as Date, party, trans, netamt"),
    .layout = kPurchaseDayBook,
};

} // namespace

const DayBookVariant& salesDayBook() { return kSales; }
const DayBookVariant& purchaseDayBook() { return kPurchase; }

} // namespace zelvor
