#pragma once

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
};

// The lines of the printed bill, without line endings. A number is never cut to its column.
// A discount is printed, with the grand total, under the total line.
QStringList billLines(const VoucherBook& book, const BillSource& source);

} // namespace zelvor
