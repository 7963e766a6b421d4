#pragma once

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
};

// The printout's lines, without line ends; an empty text is an empty line.
QStringList registerLines(const RegisterSheet& sheet);

} // namespace zelvor
