#pragma once

#include "screens/common/controls.h"

#include <QString>
#include <QStringList>
#include <span>

namespace zelvor {

// Which way a voucher's lines move stock: a sale takes it out, a purchase brings it in.
enum class StockMove { Out, In };

// Everything in which the Sales and the Purchase screen differ. The screen and its actions
// are written once and read these points from here.
struct VoucherVariant {
    QString formName;
    QString caption;

    // Where the voucher is stored.
    QString headerTable;
    QString lineTable;
    QString numberColumn;
    // How messages name the voucher number field, and one voucher.
    QString numberField;
    QString voucherName;

    // Posting.
    StockMove stock;
    // "D" vouchers also write a ledger payment row.
    bool ledgerForD;
    // The product list is refilled after every Add, or only after a product's first stock row.
    bool refillAfterEveryAdd;

    // Layout, and what the screen has.
    std::span<const ControlSpec> layout;
    bool hasDiscount;

    // Focus moves and column widths.
    // A product pick, or any other key typed in the product list, leads on to "Qty".
    bool productListLeadsToQty;
    // The lines grid's first column is widened on activation.
    bool activationWidensLines;
    // The lines grid's first column is widened when a party pick or a recall loads a voucher.
    bool loadWidensLines;

    // Party pick.
    // Line columns shown after a pick by click (after Enter it is always name, qty, rate, amount).
    QStringList clickPickColumns;
    // Whether a pick by Enter also enables "C&ancel" (a pick by click always does).
    bool enterPickEnablesCancel;

    // Settling.
    QString settledMessage;
    // Boxes emptied by the reset after settling, in this order.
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
    QStringList cancelDisables;

    // Recall: Esc in the number box hides the product list.
    bool escInNumberHidesProducts;

    // Printed bill.
    int ruleWidth;
    // What stands between "Date :" and the date in the bill's fourth line.
    QString dateGap;
};

const VoucherVariant& salesVariant();
const VoucherVariant& purchaseVariant();

} // namespace zelvor
