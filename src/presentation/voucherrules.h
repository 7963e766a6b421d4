#pragma once

#include <QList>
#include <QString>

namespace zelvor {

struct VoucherBook;

// The texts a voucher form holds, one per field its screen shows.
enum class VoucherField {
    Type,
    Number,
    Date,
    Party,
    Product,
    ItemCode,
    Qty,
    Rate,
    Amount,
    Total,
    Discount,
    DiscountAmount,
    GrandTotal,
};

// What the clerk can do to the voucher on view.
enum class VoucherAction { Add, Print, EndInventory, Cancel };

// Where the form's rules differ between the Sales and the Purchase screen.
struct VoucherRules {
    const VoucherBook& book;
    // A party pick by Enter also allows a cancellation (a pick by click always does).
    bool enterPickEnablesCancel;
    // Settling: the fields emptied after it, in this order, and the type then keyed anew (none if empty).
    QList<VoucherField> settleEmpties;
    QString settleRestartType;
    // Cancelling: with no header stored, the total keeps its text (else it is emptied).
    bool cancelKeepsTotalWithoutHeader;
    // After a cancellation the lines are emptied (else the cancelled ones stay on view).
    bool cancelClearsLines;
    QList<VoucherField> cancelEmpties;
    // Print is not among them: it goes with the stored voucher on view.
    QList<VoucherAction> cancelDisables;
};

const VoucherRules& salesRules();
const VoucherRules& purchaseRules();

} // namespace zelvor
