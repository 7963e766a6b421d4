/*
 * Spells out how the sales and purchase screens differ, as two constant tables that VoucherForm
 * reads. Each is built on the first call and lives to the program's end, which lets a form hold a
 * reference to it.
 */
#include "presentation/voucherrules.h"

#include "shop/vouchers/voucherbook.h"

namespace zelvor {

using F = VoucherField;
using A = VoucherAction;

const VoucherRules& salesRules()
{
    static const VoucherRules rules{
        .book = salesBook(),
        .enterPickEnablesCancel = false,
        .settleEmpties = {F::Party, F::Number, F::ItemCode, F::Total, F::GrandTotal, F::Discount, F::DiscountAmount},
        .settleRestartType = {},
        .cancelKeepsTotalWithoutHeader = true,
        .cancelClearsLines = true,
        .cancelEmpties = {F::Number, F::ItemCode, F::Amount, F::Total},
        .cancelDisables = {A::Cancel},
    };
    return rules;
}

const VoucherRules& purchaseRules()
{
    // The order of the fields matters: Qty and Rate come before Amount, because emptying either
    // works the amount out again. Settling empties Type and then sets "C", so textChanged goes out
    // even if it was "C" already.
    static const VoucherRules rules{
        .book = purchaseBook(),
        .enterPickEnablesCancel = true,
        .settleEmpties = {F::Type, F::Party, F::Number, F::ItemCode},
        .settleRestartType = QStringLiteral("C"),
        .cancelKeepsTotalWithoutHeader = false,
        .cancelClearsLines = false,
        .cancelEmpties = {F::Number, F::Party, F::Qty, F::Rate, F::Amount, F::Total},
        .cancelDisables = {A::Cancel, A::EndInventory},
    };
    return rules;
}

} // namespace zelvor
