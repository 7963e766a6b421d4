#pragma once

#include "print/printout.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace zelvor {

struct VoucherBook;

// What the bill is made of: the screen's header captions and boxes, the lines grid's first
// four columns (headings, then each data row), the total box and, on an invoice, the discount
// boxes with their captions.
struct BillSource {
    QString numberCaption;
    QString number;
    QString dateCaption;
    QString date;
    QString partyCaption;
    QString party;
    QStringList headings;
    QVector<QStringList> rows;
    QString total;
    QString discountCaption = {};
    QString percent = {};
    QString percentCaption = {};
    QString discountAmount = {};
    QString grandTotalCaption = {};
    QString grandTotal = {};
    ShopHeader shop = {};
};

// The printed bill: the shop, the voucher and the headings above the item lines, the totals
// below them. A number is never cut to its column. A discount is printed, with the grand total,
// under the total line. Its job is titled by the voucher number as the bill heads it.
Printout billPrintout(const VoucherBook& book, const BillSource& source);

} // namespace zelvor
