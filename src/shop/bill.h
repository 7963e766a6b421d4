#pragma once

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
};

// The lines of the printed bill, without line endings.
QStringList billLines(const VoucherBook& book, const BillSource& source);

} // namespace zelvor
