#pragma once

#include "screens/common/controls.h"
#include "shop/register.h"
#include "shop/voucherbook.h"

#include <span>

namespace zelvor {

// What the four registers differ in: sales or purchase, date-wise or party-wise, and their layout.
// The controls' names are the same on all four: pickers DTPicker1/DTPicker2 under Label2/Label3,
// Ok Command1, grid MSHFlexGrid1, total box Text3, Close Command2, Print Command3, and on the
// party-wise ones the party field Text1 with its list MSHFlexGrid2. Label1 is the total's label on
// the date-wise ones and the party's on the party-wise ones; the printout's total line prints it.
struct RegisterVariant {
    QString formName;
    QString caption;
    const VoucherBook& book;
    bool partyWise = false;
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
