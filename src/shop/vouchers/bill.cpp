/*
 * Reads one stored voucher and lays it out as the text of a bill for a line printer. storedBill
 * gathers the lines, the header and, where there is no header, the first line's party into a
 * StoredBill; billPrintout turns that into title, heading, rows and closing without going back to
 * the store. The VoucherBook gives the first its table names and the second its rule width and
 * captions; the bill only points to it, so the book must outlive the bill.
 */
#include "shop/vouchers/bill.h"

#include "print/pad.h"
#include "shop/values/numbers.h"
#include "shop/values/textrows.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

const QString kDateCaption = QStringLiteral("Date :");
const QString kPartyCaption = QStringLiteral("Party:");

QVector<BillLine> storedLines(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    QSqlQuery query = store.query(QStringLiteral("select prodname, qty, rate, amount, party from %1 "
                                                 "where %2=? and trans=? order by %3")
                                      .arg(book.lineTable, book.numberColumn, store.rowKey(book.lineTable)),
                                  {key.lineNumber(), key.trans()});
    QVector<BillLine> lines;
    while (query.next())
        lines << BillLine{.product = cellText(query.value(QStringLiteral("prodname"))),
                          .qty = cellText(query.value(QStringLiteral("qty"))),
                          .rate = cellText(query.value(QStringLiteral("rate"))),
                          .amount = cellText(query.value(QStringLiteral("amount")))};
    return lines;
}

// Orders by the same row key as storedLines, so the party comes from the line the bill prints
// first; an empty text when there is no line.
QString firstLineParty(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    QSqlQuery query = store.query(QStringLiteral("select party from %1 where %2=? and trans=? order by %3")
                                      .arg(book.lineTable, book.numberColumn, store.rowKey(book.lineTable)),
                                  {key.lineNumber(), key.trans()});
    return query.next() ? cellText(query.value(QStringLiteral("party"))) : QString();
}

// Reads the header into bill; false when the voucher has none.
bool readHeader(const Store& store, const VoucherKey& key, StoredBill& bill)
{
    const VoucherBook& book = key.book();
    // The discount columns are named only when the book's flag is set, and the reads of them below
    // stand behind the same flag.
    const QString discountColumns = book.hasDiscount ? QStringLiteral(", dis, disamt, gd") : QString();
    QSqlQuery header = store.query(QStringLiteral("select dat, party, netamt%1 from %2 where %3=? and trans=?")
                                       .arg(discountColumns, book.headerTable, book.numberColumn),
                                   {key.headerNumber(), key.trans()});
    if (!header.next())
        return false;
    bill.date = cellText(header.value(QStringLiteral("dat")));
    bill.party = cellText(header.value(QStringLiteral("party")));
    bill.total = cellText(header.value(QStringLiteral("netamt")));
    // A null amount reads as 0, so a voucher without a discount and one with a discount of 0 both
    // print no discount lines. The percentage was stored as typed, hence only its leading number
    // is taken.
    if (book.hasDiscount && header.value(QStringLiteral("disamt")).toDouble() != 0)
        bill.discount = BillDiscount{
            .percent = numberText(leadingNumber(header.value(QStringLiteral("dis")).toString())),
            .amount = cellText(header.value(QStringLiteral("disamt"))),
            .grandTotal = cellText(header.value(QStringLiteral("gd")))};
    return true;
}

QString itemLine(const BillLine& line)
{
    // Fields of just their width put the amount after 15+1+3+1+4+2 = 26 characters, the column
    // where totalLine starts its figures; a width changed here has to be matched there.
    return PadRightNumber(line.product, 15) + QLatin1Char(' ') + PadRightNumber(line.qty, 3) + QLatin1Char(' ')
           + PadRightNumber(line.rate, 4) + QStringLiteral("  ") + PadRightNumber(line.amount, 7);
}

// A line under the rule: its caption and, from the same column as the total's, its figure.
QString totalLine(const QString& caption, const QString& figure)
{
    // 8 spaces, 17 for the caption and 1 more make the same 26 characters. leftJustified does not
    // cut, so a longer caption pushes its figure to the right.
    return QString(8, QLatin1Char(' ')) + caption.leftJustified(17, QLatin1Char(' ')) + QLatin1Char(' ') + figure;
}

} // namespace

std::optional<StoredBill> storedBill(const Store& store, const VoucherKey& key)
{
    return inTransaction(store, [&]() -> std::optional<StoredBill> {
        StoredBill bill;
        bill.book = &key.book();
        bill.number = key.lineNumber();
        bill.lines = storedLines(store, key);
        const bool hasHeader = readHeader(store, key, bill);
        // Either part alone is enough for a bill: a header without lines prints no item rows, and
        // lines without a header print with an empty date and total.
        if (!hasHeader && bill.lines.isEmpty())
            return std::nullopt;
        if (!hasHeader)
            bill.party = firstLineParty(store, key);
        return bill;
    });
}

Printout billPrintout(const StoredBill& bill, const ShopHeader& shop)
{
    const VoucherBook& book = *bill.book;
    const QString equals(book.ruleWidth, QLatin1Char('='));
    const QString hyphens(book.ruleWidth, QLatin1Char('-'));
    const QString spaces10(10, QLatin1Char(' '));
    Printout printout;
    printout.title = book.billNumberCaption + QLatin1Char(' ') + bill.number;
    printout.heading = QStringList{
        spaces10 + shop.name,
        spaces10 + shop.address,
        equals,
        printout.title + QStringLiteral("   ") + kDateCaption + book.dateGap + bill.date,
        kPartyCaption + QStringLiteral("   ") + bill.party,
        equals,
        QStringLiteral("Item      qty   rate amount"),
        hyphens,
    };
    for (const BillLine& line : bill.lines)
        printout.rows << itemLine(line);
    printout.closing << hyphens << totalLine(QStringLiteral("Total Amount"), bill.total);
    if (bill.discount) {
        // Only %1 is a place marker; the lone percent sign stays as it is, so 5 gives "Discount 5
        // %".
        printout.closing << totalLine(QStringLiteral("Discount %1 %").arg(bill.discount->percent), bill.discount->amount)
                         << totalLine(QStringLiteral("GRAND TOTAL"), bill.discount->grandTotal);
    }
    printout.closing << equals;
    return printout;
}

} // namespace zelvor
