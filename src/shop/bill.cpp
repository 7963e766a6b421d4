/*
 * Lays out a voucher as the fixed-width text lines of a printed bill. The caller supplies all
 * captions and figures as text in a BillSource, and the VoucherBook sets the rule width and the
 * gap before the date. Item lines and total lines are built separately, but their widths are
 * matched so that the figures line up.
 */
#include "shop/bill.h"

#include "print/pad.h"
#include "shop/numbers.h"
#include "shop/voucherbook.h"

namespace zelvor {

namespace {

QString cell(const QStringList& cells, int column)
{
    // value() gives an empty text for a missing column, so a short row prints blanks.
    return cells.value(column);
}

QString itemLine(const QStringList& row)
{
    // The first three cells and their gaps take 15+1+3+1+4+2 = 26 columns, as do the 8+17+1 before
    // the figure in totalLine. Change one and the other must follow.
    return PadRightNumber(cell(row, 0), 15) + QLatin1Char(' ') + PadRightNumber(cell(row, 1), 3) + QLatin1Char(' ')
           + PadRightNumber(cell(row, 2), 4) + QStringLiteral("  ") + PadRightNumber(cell(row, 3), 7);
}

// A line under the rule: its caption and, from the same column as the total's, its figure.
QString totalLine(const QString& caption, const QString& figure)
{
    return QString(8, QLatin1Char(' ')) + caption.leftJustified(17, QLatin1Char(' ')) + QLatin1Char(' ') + figure;
}

} // namespace

Printout billPrintout(const VoucherBook& book, const BillSource& source)
{
    const QString equals(book.ruleWidth, QLatin1Char('='));
    const QString hyphens(book.ruleWidth, QLatin1Char('-'));
    const QString spaces10(10, QLatin1Char(' '));
    Printout bill;
    bill.title = source.numberCaption + QLatin1Char(' ') + source.number;
    bill.heading = QStringList{
        spaces10 + source.shop.name,
        spaces10 + source.shop.address,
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
        bill.rows << itemLine(row);
    bill.closing << hyphens << totalLine(QStringLiteral("Total Amount"), source.total);
    // The amount decides, not the percentage: at zero, both the discount and the grand total are
    // left out.
    if (leadingNumber(source.discountAmount) != 0) {
        bill.closing << totalLine(QStringLiteral("%1 %2 %3").arg(source.discountCaption,
                                                                numberText(leadingNumber(source.percent)),
                                                                source.percentCaption),
                                  source.discountAmount)
                     << totalLine(source.grandTotalCaption, source.grandTotal);
    }
    bill.closing << equals;
    return bill;
}

} // namespace zelvor
