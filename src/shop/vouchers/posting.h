#pragma once

#include "shop/vouchers/discount.h"
#include "core/outcome.h"
#include "shop/vouchers/linefigures.h"
#include "shop/vouchers/voucherrows.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelvor {

class Store;
struct VoucherBook;

// The voucher's next number for a transaction type: one more than the highest stored, 1 for the first.
QString nextVoucherNumber(const Store& store, const VoucherBook& book, const QString& trans);

// The fields of the screen that an Add stores.
struct LineFields {
    // The voucher's number and "C/D", read into the voucher's key.
    QString number;
    QString trans;
    QString date;
    QString party;
    QString product;
    QString code;  // the item code
    QString cmpid; // from the product pick
    QString psrno; // from the product pick
    LineFigures figures; // read once from the texts typed (readLineFigures)
    // The date's sortable key (DateFormat::key of date), stored beside it; null when it names no date.
    QVariant dateKey = {};
    // The number was proposed for a new voucher and nothing is stored under it from this screen
    // yet: another counter may have taken it meanwhile.
    bool newVoucher = false;
};

// What the screen shows after an Add.
struct PostResult {
    Outcome outcome;
    TextRows lines;           // every line of the voucher
    QString total;        // "Total Amount"
    // The invoice's stored discount, worked out again for the new total; none without one.
    std::optional<DiscountResult> discount;
    bool refillProducts = false;
    // The voucher's number: the one typed, or the next free one when that was taken.
    QString number;
};

// Posts one line: the line row, the stock movement, a "D" sale's ledger payment and balance,
// and the voucher's header, all or nothing. A new voucher whose number another counter stored
// first gets the next free number, and the first message says so. Lost races with other counters
// are run again, a few times. Refuses (InputError) a line whose type is not C or D, without a picked
// product, with a voucher or serial number that is not a number, or whose figures would overflow
// (naming the field typed), before anything is written.
PostResult postLine(const Store& store, const VoucherBook& book, const LineFields& fields);

} // namespace zelvor
