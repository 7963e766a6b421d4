#include "shop/bill.h"

#include "print/pad.h"
#include "shop/voucherbook.h"

namespace zelvor {

namespace {

QString cell(const QStringList& cells, int column)
{
    return cells.value(column);
}

QString itemLine(const QStringList& row)
{
    return PadRight(cell(row, 0), 15) + QLatin1Char(' ') + PadRight(cell(row, 1), 3) + QLatin1Char(' ')
           + PadRight(cell(row, 2), 4) + QStringLiteral("  ") + PadRight(cell(row, 3), 7);
}

} // namespace

QStringList billLines(const VoucherBook& book, const BillSource& source)
{
    const QString equals(book.ruleWidth, QLatin1Char('='));
    const QString hyphens(book.ruleWidth, QLatin1Char('-'));
    const QString spaces10(10, QLatin1Char(' '));
    QStringList lines{
        spaces10 + QStringLiteral("COMPANY NAME"),
        spaces10 + QStringLiteral("ADDRESS"),
        equals,
        source.numberCaption + QLatin1Char(' ') + source.number + QStringLiteral("   ") + source.dateCaption
            + book.dateGap + source.date,
        source.partyCaption + QStringLiteral("   ") + source.party,
        equals,
        cell(source.headings, 0) + QString(6, QLatin1Char(' ')) + cell(source.headings, 1) + QStringLiteral("   ")
            + cell(source.headings, 2) + QLatin1Char(' ') + cell(source.headings, 3),
        hyphens,
    };
    for (const QStringList& row : source.rows)
        lines << itemLine(row);
    lines << hyphens << QString(8, QLatin1Char(' ')) + QStringLiteral("Total Amount") + QString(6, QLatin1Char(' ')) + source.total
          << equals;
    return lines;
}

} // namespace zelvor
