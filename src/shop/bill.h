#pragma once

#include "print/printout.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace zelvor {

struct VoucherBook;

// What the bill is made of: the screen's header captions and boxes, the lines grid's first
// four columns (headings, then each data row) and the total box.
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
    ShopHeader shop;
};

// The printed bill: the shop, the voucher and the headings above the item lines, the total
// below them. Its job is titled by the voucher number as the bill heads it.
Printout billPrintout(const VoucherBook& book, const BillSource& source);

} // namespace zelvor
