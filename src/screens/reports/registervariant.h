#pragma once

#include "screens/common/controls.h"
#include "shop/reports/register.h"
#include "shop/vouchers/voucherbook.h"

#include <span>

namespace zelvor {

// What the four registers differ in: sales or purchase, date-wise or party-wise, and their layout.
// Their controls have the same names on all four (registercontrols.h).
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
