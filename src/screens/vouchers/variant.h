#pragma once

#include "screens/common/controls.h"
#include "shop/vouchers/voucherbook.h"

#include <QString>
#include <QStringList>
#include <span>

namespace zelvor {

// Everything in which the Sales and the Purchase screen differ. The screen is written once and
// reads these points from here; what their books differ in is the book's.
struct VoucherVariant {
    QString formName;
    QString caption;
    const VoucherBook& book;

    std::span<const ControlSpec> layout;

    // Focus moves and column widths.
    // A product pick, or any other key typed in the product list, leads on to "Qty".
    bool productListLeadsToQty;
    // The lines grid's first column is widened on activation.
    bool activationWidensLines;
    // The lines grid's first column is widened when a party pick or a recall loads a voucher.
    bool loadWidensLines;

    // A party pick by Enter also allows a cancellation (a pick by click always does).
    bool enterPickEnablesCancel;

    // Settling: the boxes emptied by the reset after settling, in this order.
    QStringList settleEmpties;
    // The type put back into "C/D" after settling; empty for none.
    QString settleRestartType;
    // A click on the lines grid shows the voucher's lines in detail.
    bool detailsOnLinesClick;

    // Cancelling.
    // With no header stored, the total box keeps its text (else it is emptied).
    bool cancelKeepsTotalWithoutHeader;
    // After a cancellation the lines grid is emptied (else it keeps the cancelled lines).
    bool cancelClearsLines;
    QStringList cancelEmpties;
    // Print is not among them: it goes with the stored voucher on view.
    QStringList cancelDisables;

    // Recall: Esc in the number box hides the product list.
    bool escInNumberHidesProducts;
};

const VoucherVariant& salesVariant();
const VoucherVariant& purchaseVariant();

} // namespace zelvor
