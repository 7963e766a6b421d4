#pragma once

#include "print/printout.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zelvor {

class Store;
class VoucherKey;
struct VoucherBook;

// One line of a stored voucher as its bill shows it.
struct BillLine {
    QString product;
    QString qty;
    QString rate;
    QString amount;
};

// A stored invoice's discount: the percentage, its amount and the grand total, as stored.
struct BillDiscount {
    QString percent;
    QString amount;
    QString grandTotal;
};

// A stored voucher as every printout of it shows it: what its header and lines hold, figures
// written the way the screens show them, never what a screen's boxes happen to hold.
struct StoredBill {
    const VoucherBook* book = nullptr;
    QString number;
    QString date;
    QString party;
    // Every line, settled or not, in the order it was posted.
    QVector<BillLine> lines;
    QString total;
    // Only when a discount other than nothing is stored.
    std::optional<BillDiscount> discount;
};

// Reads the voucher by its key; none when neither a header nor a line is stored under it.
// Without a header the voucher is made out to the party of its first line.
std::optional<StoredBill> storedBill(const Store& store, const VoucherKey& key);

// The printed bill for a line printer: the shop, the voucher and the headings above the item
// lines, the totals below them. A number is never cut to its column. A discount is printed, with
// the grand total, under the total line. Its job is titled by the voucher number as the bill heads it.
Printout billPrintout(const StoredBill& bill, const ShopHeader& shop);

} // namespace zelvor
