/*
 * Lays a register out as lines of fixed-width text. registerPrintout puts the shop, title, party,
 * period and headings into the heading, one line per voucher into the rows, and the total between
 * rules into the closing. The columns line up only by counted spaces and padding, so the widths in
 * headingLine, rowLine and the total line have to be changed together.
 */
#include "shop/reports/registerprint.h"

#include "print/pad.h"

namespace zelvor {

namespace {

constexpr int kRuleWidth = 46;
// The amount of the total line starts in this column (counting from 1), under the amounts.
constexpr int kTotalColumn = 40;

QString spaces(int n)
{
    return QString(n, QLatin1Char(' '));
}

// QStringList::value gives an empty text for an index out of range, so a short row prints blanks.
QString cell(const QStringList& cells, int index)
{
    return cells.value(index);
}

// The headings are set apart by fixed gaps, not padded to widths: a longer number heading pushes
// the others right unless dateHeadingGap makes up for it.
QString headingLine(const RegisterSheet& sheet)
{
    const QStringList& h = sheet.headings;
    return cell(h, 0) + spaces(3) + cell(h, 1) + spaces(sheet.dateHeadingGap) + cell(h, 2) + spaces(7) + cell(h, 3) +
           spaces(2) + cell(h, 4);
}

// The widths 2+5+1+10+1+15+1+1+1+7 come to 44, within the rule of 46; the amount's field is
// columns 38 to 44.
QString rowLine(const QStringList& cells)
{
    return spaces(2) + PadRightNumber(cell(cells, 0), 5) + spaces(1) + PadRight(cell(cells, 1), 10) + spaces(1) +
           PadRight(cell(cells, 2), 15) + spaces(1) + PadRight(cell(cells, 3), 1) + spaces(1) +
           PadLeftNumber(cell(cells, 4), 7);
}

} // namespace

Printout registerPrintout(const RegisterSheet& sheet)
{
    const QString doubleRule(kRuleWidth, QLatin1Char('='));
    const QString singleRule(kRuleWidth, QLatin1Char('-'));
    Printout printout;
    printout.title = QStringLiteral("%1 %2 - %3").arg(sheet.title, sheet.from, sheet.to);
    QStringList& heading = printout.heading;
    heading = QStringList{
        spaces(15) + sheet.shop.name,    {},
        spaces(15) + sheet.shop.address, {},
        doubleRule,                      {},
        sheet.title,                     {},
    };
    if (sheet.withParty)
        heading << sheet.partyCaption + spaces(1) + sheet.party;
    heading << sheet.fromCaption + spaces(1) + sheet.from + spaces(3) + sheet.toCaption + spaces(1) + sheet.to << QString();
    heading << doubleRule << QString();
    heading << headingLine(sheet) << singleRule;
    for (const QStringList& row : sheet.rows)
        printout.rows << rowLine(row);
    // Padding the caption to 39 characters puts the total's first character in column 40.
    printout.closing = QStringList{singleRule, PadRight(sheet.totalCaption, kTotalColumn - 1) + sheet.total, doubleRule};
    return printout;
}

} // namespace zelvor
