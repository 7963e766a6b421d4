#pragma once

#include "presentation/voucherrules.h"
#include "screens/common/controls.h"
#include "shop/vouchers/voucherbook.h"

#include <QString>
#include <span>

namespace zelvor {

// Everything in which the Sales and the Purchase screen differ. The screen is written once and
// reads these points from here; what their books differ in is the book's.
struct VoucherVariant {
    QString formName;
    QString caption;
    const VoucherBook& book;
    // What the voucher's form does differently on this screen.
    const VoucherRules& rules;

    std::span<const ControlSpec> layout;

    // Focus moves and column widths.
    // A product pick, or any other key typed in the product list, leads on to "Qty".
    bool productListLeadsToQty;
    // The lines grid's first column is widened on activation.
    bool activationWidensLines;
    // The lines grid's first column is widened when a party pick or a recall loads a voucher.
    bool loadWidensLines;

    // A click on the lines grid shows the voucher's lines in detail.
    bool detailsOnLinesClick;

    // Recall: Esc in the number box hides the product list.
    bool escInNumberHidesProducts;
};

const VoucherVariant& salesVariant();
const VoucherVariant& purchaseVariant();

} // namespace zelvor
