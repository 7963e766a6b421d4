/*
 * Posts one voucher line in a single transaction: the line's row, its stock movement, a ledger
 * payment where the book calls for one, and the voucher's header. The line's texts become numbers
 * before the transaction opens, and the later steps work from those numbers. The total comes from
 * the voucher's lines as read back, so the line must be inserted before the reading, and the
 * reading done before the header is written. The book gives the table and column names and the
 * direction in which stock moves.
 */
#include "shop/posting.h"

#include "shop/numbers.h"
#include "shop/stockrows.h"
#include "shop/voucherbook.h"
#include "store/errors.h"
#include "store/ledger.h"
#include "store/store.h"

#include <QSqlQuery>
#include <cmath>

namespace zelvor {

namespace {

// The line's values, checked before anything is written.
struct CheckedLine {
    QString number;
    qint64 headerNumber = 0;
    qint64 psrno = 0;
    double qty = 0;
    double rate = 0;
    double amount = 0;
};

CheckedLine checkLine(const VoucherBook& book, const LineFields& fields)
{
    // One of the two keys is enough to pass here; a blank product name is refused whatever the
    // keys hold.
    if (fields.product.trimmed().isEmpty() || (fields.cmpid.isEmpty() && fields.psrno.isEmpty()))
        throw InputError(QStringLiteral("Choose a product from the list or by its item code"));
    CheckedLine line;
    line.headerNumber = requireWholeNumber(fields.number, book.numberField);
    // Made from the parsed number, not the typed text, so that the line's row, the reading back
    // and the header all use one form of it.
    line.number = QString::number(line.headerNumber);
    line.psrno = requireWholeNumber(fields.psrno, QStringLiteral("Product serial number"));
    line.qty = requireNumber(fields.qty, QStringLiteral("Qty"));
    line.rate = requireNumber(fields.rate, QStringLiteral("Rate"));
    line.amount = requireNumber(fields.amount, QStringLiteral("Amount"));
    return line;
}

void insertLine(const Store& store, const VoucherBook& book, const LineFields& fields, const CheckedLine& line)
{
    store.exec(QStringLiteral("insert into %1 (cmpid, psrno, %2, prodname, party, model, qty, rate, amount, trans, "
                              "status) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'u')")
                   .arg(book.lineTable, book.numberColumn),
               {fields.cmpid, line.psrno, line.number, fields.product, fields.party, fields.code, line.qty, line.rate,
                line.amount, fields.trans});
}

void postPayment(const Store& store, const LineFields& fields, const CheckedLine& line, QStringList& messages)
{
    const qint64 refno = nextLedgerRefno(store, QStringLiteral("payment"));
    store.exec(QStringLiteral("insert into ledger (refno, dat, datkey, ac, debit, type) values (?, ?, ?, ?, ?, 'payment')"),
               {refno, fields.date, fields.dateKey, fields.party, line.amount});
    // Comes after the insert so that the balance is taken with this payment already in the ledger;
    // refno and type together pick the row.
    store.exec(QStringLiteral("update ledger set balance=? where refno=? and type='payment'"),
               {numberText(ledgerBalance(store)).toDouble(), refno});
    messages << QStringLiteral("balance counted");
}

void takeStockOut(const Store& store, const LineFields& fields, const CheckedLine& line)
{
    std::optional<StockFigures> figures = stockOf(store, fields.product);
    // A product without a stock row can still be sold: its line is posted and no stock is written.
    if (!figures)
        return;
    // Selling 3 from stk 10 and usedqty 5 leaves 7 and 8, so the sum of the two stays the same.
    figures->stk -= line.qty;
    figures->usedqty += line.qty;
    writeSoldStock(store, fields.product, *figures);
}

// Returns whether this was the product's first stock row.
bool bringStockIn(const Store& store, const LineFields& fields, const CheckedLine& line, QStringList& messages)
{
    std::optional<StockFigures> figures = stockOf(store, fields.product);
    if (!figures) {
        store.exec(QStringLiteral("insert into stock (cmpid, pono, psrno, prodname, model, party, totqty, rate, amt, "
                                  "stk) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {fields.cmpid, line.number, line.psrno, fields.product, fields.code, fields.party, line.qty,
                    line.rate, line.amount, line.qty});
        messages << QStringLiteral(" stock added successfully");
        return true;
    }
    figures->totqty += line.qty;
    // Worked out afresh from the totals, not added to the old stk: totqty 10 with usedqty 4 and 5
    // brought in gives 15 - 4 = 11.
    figures->stk = figures->totqty - figures->usedqty;
    writeAllStock(store, fields.product, *figures);
    messages << QStringLiteral("Stock Updated Successfully");
    return false;
}

double linesTotal(const TextRows& lines)
{
    // Relies on postLine asking for the amount heading; without it indexOf gives -1, which is no
    // valid place in a row.
    const int amount = int(lines.headers.indexOf(QStringLiteral("amount")));
    double total = 0;
    for (const QStringList& row : lines.rows)
        total += row.at(amount).toDouble();
    return total;
}

void writeHeader(const Store& store, const VoucherBook& book, const LineFields& fields, const CheckedLine& line,
                 double total, QStringList& messages)
{
    const QVariant stored =
        store.scalar(QStringLiteral("select count(*) from %1 where %2=? and trans=?")
                         .arg(book.headerTable, book.numberColumn),
                     {line.headerNumber, fields.trans});
    if (stored.toInt() == 0) {
        store.exec(QStringLiteral("insert into %1 (%2, dat, datkey, party, trans, netamt) values (?, ?, ?, ?, ?, ?)")
                       .arg(book.headerTable, book.numberColumn),
                   {line.headerNumber, fields.date, fields.dateKey, fields.party, fields.trans, total});
        messages << QStringLiteral("Party transcation completed");
    } else {
        // A later line of the same voucher changes only the total: date and party stay as the
        // first line stored them.
        store.exec(QStringLiteral("update %1 set netamt=? where %2=? and trans=?")
                       .arg(book.headerTable, book.numberColumn),
                   {total, line.headerNumber, fields.trans});
    }
}

} // namespace

QString nextVoucherNumber(const Store& store, const VoucherBook& book, const QString& trans)
{
    const QVariant highest = store.scalar(
        QStringLiteral("select max(%1) as %1 from %2 where trans=?").arg(book.numberColumn, book.headerTable),
        {trans});
    // With no voucher of this trans the maximum is null, which reads as 0, so numbering starts at
    // 1.
    return QString::number(highest.toLongLong() + 1);
}

PostResult postLine(const Store& store, const VoucherBook& book, const LineFields& fields)
{
    const CheckedLine line = checkLine(book, fields);
    PostResult result;
    Transaction transaction(store);
    insertLine(store, book, fields, line);
    bool firstStock = false;
    if (book.stock == StockMove::Out) {
        // Only a book with ledgerForD writes a payment, and only for trans D, in either case.
        if (book.ledgerForD && fields.trans.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
            postPayment(store, fields, line, result.messages);
        takeStockOut(store, fields, line);
    } else {
        firstStock = bringStockIn(store, fields, line, result.messages);
    }
    const QString heading = firstStock ? QStringLiteral("prodname") : QStringLiteral("prodname as Item");
    result.lines = voucherLines(store, book, {line.number, fields.trans},
                                {heading, QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")});
    // Passed through numberText and back so that the header stores the same figure that the result
    // shows.
    const double total = numberText(linesTotal(result.lines)).toDouble();
    result.total = numberText(total);
    writeHeader(store, book, fields, line, total, result.messages);
    transaction.commit();
    result.refillProducts = book.refillAfterEveryAdd || firstStock;
    return result;
}

} // namespace zelvor
