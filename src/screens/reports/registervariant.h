#pragma once

#include "screens/common/controls.h"
#include "screens/reports/register.h"

#include <span>

namespace zelvor {

// What the four registers differ in: sales or purchase, date-wise or party-wise, and their layout.
// The controls' names are the same on all four: pickers DTPicker1/DTPicker2 under Label2/Label3,
// Ok Command1, grid MSHFlexGrid1, total box Text3, Close Command2, Print Command3, and on the
// party-wise ones the party field Text1 with its list MSHFlexGrid2.
struct RegisterVariant {
    QString formName;
    QString caption;
    VoucherBook book;
    bool partyWise = false;
    // The label beside the total box; the total line of the printout always prints Label1's caption.
    QString totalLabel;
    QString printedTitle;
    int dateHeadingGap = 5;
    // The voucher screen a grid click hands the voucher over to.
    QString voucherScreen;
    bool escapeHidesPartyList = true;
    std::span<const ControlSpec> layout;
    void (*tabOrder)(const Controls& controls) = nullptr;
};

const RegisterVariant& salesDatewiseRegister();
const RegisterVariant& purchaseDatewiseRegister();
const RegisterVariant& salesPartywiseRegister();
const RegisterVariant& purchasePartywiseRegister();

} // namespace zelvor
