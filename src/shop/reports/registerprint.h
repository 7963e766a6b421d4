#pragma once

#include "print/printout.h"

#include <QStringList>
#include <QVector>

namespace zelvor {

// What a register's printout is made of: the screen's captions and texts as they stand.
struct RegisterSheet {
    QString title;
    // A party-wise register prints its party line under the title.
    bool withParty = false;
    QString partyCaption;
    QString party;
    QString fromCaption;
    QString from;
    QString toCaption;
    QString to;
    // The grid's five headings and the cells of its data rows, columns 1 to 5.
    QStringList headings;
    QVector<QStringList> rows;
    // Spaces between the Date heading and the party heading, so that "party" stands over its column.
    int dateHeadingGap = 5;
    QString totalCaption;
    QString total;
    ShopHeader shop;
};

// The printout: everything down to the headings' rule above the voucher rows, the total
// below them; an empty text is an empty line. Its job is titled by the register and period.
Printout registerPrintout(const RegisterSheet& sheet);

} // namespace zelvor
