/*
 * Lays a register out as fixed-width text lines: a heading block, one line per data row and a
 * total, parted by rules. Column positions come purely from the counted blanks and field widths
 * below, so these have to be changed together.
 */
#include "shop/registerprint.h"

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

QString cell(const QStringList& cells, int index)
{
    return cells.value(index);
}

// The gaps are fixed and take no account of how long a caption is, so a longer heading pushes the
// ones after it to the right.
QString headingLine(const RegisterSheet& sheet)
{
    const QStringList& h = sheet.headings;
    return cell(h, 0) + spaces(3) + cell(h, 1) + spaces(sheet.dateHeadingGap) + cell(h, 2) + spaces(7) + cell(h, 3) +
           spaces(2) + cell(h, 4);
}

// The fields and blanks before the amount take 2+5+1+10+1+15+1+1+1 = 37 characters, so the amount
// stands in columns 38 to 44, inside the 46 of the rule.
QString rowLine(const QStringList& cells)
{
    return spaces(2) + PadRightNumber(cell(cells, 0), 5) + spaces(1) + PadRight(cell(cells, 1), 10) + spaces(1) +
           PadRight(cell(cells, 2), 15) + spaces(1) + PadRight(cell(cells, 3), 1) + spaces(1) +
           PadLeftNumber(cell(cells, 4), 7);
}

} // namespace

QStringList registerLines(const RegisterSheet& sheet)
{
    const QString doubleRule(kRuleWidth, QLatin1Char('='));
    const QString singleRule(kRuleWidth, QLatin1Char('-'));
    QStringList lines{
        spaces(15) + QStringLiteral("COMPANY NAME"), {},
        spaces(15) + QStringLiteral("ADDRESS"),      {},
        doubleRule,                                  {},
        sheet.title,                                 {},
    };
    if (sheet.withParty)
        lines << sheet.partyCaption + spaces(1) + sheet.party;
    lines << sheet.fromCaption + spaces(1) + sheet.from + spaces(3) + sheet.toCaption + spaces(1) + sheet.to << QString();
    lines << doubleRule << QString();
    lines << headingLine(sheet) << singleRule;
    for (const QStringList& row : sheet.rows)
        lines << rowLine(row);
    lines << singleRule;
    // The caption is padded to 39 characters so that the total begins in column 40.
    lines << PadRight(sheet.totalCaption, kTotalColumn - 1) + sheet.total;
    lines << doubleRule;
    return lines;
}

} // namespace zelvor
