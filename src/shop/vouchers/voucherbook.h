#pragma once

#include <QString>
#include <QStringList>

namespace zelvor {

// Which way a voucher's lines move stock: a sale takes it out, a purchase brings it in.
enum class StockMove { Out, In };

// Everything in which the shop's two books of vouchers, sales and purchase, differ: the actions
// are written once and read these points from here.
struct VoucherBook {
    // Where the vouchers are stored.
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
    // The header carries a discount (dis, disamt, gd).
    bool hasDiscount;

    // Party pick: the book's own columns of the voucher's lines (PickedLines::BookColumns).
    QStringList pickColumns;

    // Settling.
    QString settledMessage;

    // Printed bill: the caption of its number, the width of its rules, and what stands between
    // "Date :" and the date in its fourth line.
    QString billNumberCaption;
    int ruleWidth;
    QString dateGap;
};

const VoucherBook& salesBook();
const VoucherBook& purchaseBook();

} // namespace zelvor
