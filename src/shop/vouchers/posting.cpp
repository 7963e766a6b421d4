#include "shop/vouchers/posting.h"

#include "shop/values/decimal.h"
#include "shop/vouchers/discount.h"
#include "shop/vouchers/journalfigures.h"
#include "shop/values/numbers.h"
#include "shop/accounts/payments.h"
#include "shop/stock/stockfigures.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"
#include "shop/vouchers/voucherrows.h"
#include "shop/vouchers/voucherstate.h"
#include "core/errors.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

// The line's values, checked before anything is written.
struct CheckedLine {
    QString number;
    qint64 headerNumber = 0;
    qint64 psrno = 0;
    Decimal qty;
    Decimal rate;
    Decimal amount;
    // The field a figure worked out from the amount goes back to: the amount as typed, or the
    // quantity it followed from.
    QString amountField;
};

CheckedLine checkLine(const VoucherKey& key, const LineFields& fields)
{
    // A line of no type, or another one, would stand in neither the cash nor the credit books.
    if (fields.trans != QLatin1String("C") && fields.trans != QLatin1String("D"))
        throw InputError(QStringLiteral("Enter C/D only"));
    if (fields.product.trimmed().isEmpty() || (fields.cmpid.isEmpty() && fields.psrno.isEmpty()))
        throw InputError(QStringLiteral("Choose a product from the list or by its item code"));
    CheckedLine line;
    line.headerNumber = key.wholeNumber();
    line.number = QString::number(line.headerNumber);
    line.psrno = requireWholeNumber(fields.psrno, QStringLiteral("Product serial number"));
    line.qty = fields.figures.qty;
    line.rate = fields.figures.rate;
    line.amount = fields.figures.amount;
    line.amountField = line.amount == productInRange(line.qty, line.rate) ? kQtyField : kAmountField;
    return line;
}

void insertLine(const Store& store, const VoucherBook& book, const LineFields& fields, const CheckedLine& line)
{
    store.queue(QStringLiteral("insert into %1 (cmpid, psrno, %2, prodname, party, model, qty, rate, amount, trans, "
                              "status) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'u')")
                   .arg(book.lineTable, book.numberColumn),
               {fields.cmpid, line.psrno, line.number, fields.product, fields.party, fields.code,
                storedValue(line.qty, kQtyField), storedValue(line.rate, kRateField),
                storedValue(line.amount, line.amountField), fields.trans});
}

void postPayment(const Store& store, const LineFields& fields, const CheckedLine& line, Outcome& outcome)
{
    bookPayment(store, {fields.date, fields.dateKey, fields.party, line.amount}, line.amountField);
    outcome << QStringLiteral("balance counted");
}

void takeStockOut(const Store& store, const LineFields& fields, const CheckedLine& line,
                  std::optional<StockFigures> figures)
{
    if (!figures) {
        // A product sold before it was ever bought: its stock row starts here with the sold
        // quantity out, so that its first purchase leaves the true figure in hand.
        store.queue(QStringLiteral("insert into stock (cmpid, psrno, prodname, model, totqty, usedqty, stk) "
                                  "values (?, ?, ?, ?, 0, ?, ?)"),
                   {fields.cmpid, line.psrno, fields.product, fields.code, storedValue(line.qty, kQtyField),
                    storedValue(negated(line.qty), kQtyField)});
        return;
    }
    figures->stk = difference(figures->stk, line.qty, kQtyField);
    figures->usedqty = sum(figures->usedqty, line.qty, kQtyField);
    writeStock(store, {{fields.product, *figures}}, StockColumns::Sold);
}

// Returns whether this was the product's first stock row.
bool bringStockIn(const Store& store, const LineFields& fields, const CheckedLine& line,
                  std::optional<StockFigures> figures, Outcome& outcome)
{
    if (!figures) {
        store.queue(QStringLiteral("insert into stock (cmpid, pono, psrno, prodname, model, party, totqty, rate, amt, "
                                  "stk) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {fields.cmpid, line.number, line.psrno, fields.product, fields.code, fields.party,
                    storedValue(line.qty, kQtyField), storedValue(line.rate, kRateField),
                    storedValue(line.amount, line.amountField), storedValue(line.qty, kQtyField)});
        outcome << QStringLiteral(" stock added successfully");
        return true;
    }
    figures->totqty = sum(figures->totqty, line.qty, kQtyField);
    figures->stk = difference(figures->totqty, figures->usedqty, kQtyField);
    writeStock(store, {{fields.product, *figures}}, StockColumns::All);
    // A row that a sale started has no purchase details yet: this first purchase gives them.
    store.queue(QStringLiteral("update stock set pono=coalesce(pono, ?), party=coalesce(party, ?), "
                              "rate=coalesce(rate, ?), amt=coalesce(amt, ?) where prodname=?"),
               {line.number, fields.party, storedValue(line.rate, kRateField), storedValue(line.amount, line.amountField),
                fields.product});
    outcome << QStringLiteral("Stock Updated Successfully");
    return false;
}

struct HeldForAdd {
    VoucherState before;
    std::optional<StockFigures> stock;
};

// Two counters adding to one recalled voucher add in turn, so that its total holds both; the
// product's stock is taken with it, in the order every action takes them. The voucher's state and
// the product's stock are read with the locks' own statement, and let go of once read.
HeldForAdd holdForAdd(const Store& store, const VoucherKey& posted, const QString& product)
{
    const VoucherBook& book = posted.book();
    std::vector<QSqlQuery> held = store.lockInOrderAndRead(
        {{QStringLiteral("%1 %2 %3").arg(book.headerTable, posted.trans(), posted.lineNumber()),
          QStringLiteral("%1 %2").arg(book.voucherName, posted.lineNumber())},
         {stockLock(product), {}}},
        {voucherStateStatement(store, posted), stockStatement(store, product)});
    return {voucherStateFrom(held[0], book), stockFrom(held[1], product)};
}

Decimal linesTotal(const TextRows& lines, const QString& field)
{
    const int amount = int(lines.headers.indexOf(QStringLiteral("amount")));
    Decimal total;
    for (const QStringList& row : lines.rows)
        total = sum(total, storedDecimal(QVariant(row.at(amount))).value_or(Decimal()), field);
    return total;
}

struct HeaderWritten {
    qint64 changes = 0;
    // The voucher's figures after, as the journal keeps them.
    QJsonObject figures;
};

// The header rewritten with the new total and this change counted, or made with the first line
// when none is stored yet: one statement either way, the voucher's figures after read with it.
HeaderWritten writeHeader(const Store& store, const VoucherKey& key, const LineFields& fields,
                          const CheckedLine& line, Decimal total, const VoucherState& before, PostResult& result)
{
    const VoucherBook& book = key.book();
    const double stored = storedValue(total, line.amountField);
    if (!before.headerStored) {
        store.queue(QStringLiteral("insert into %1 (%2, dat, datkey, party, trans, netamt, changes) "
                                   "values (?, ?, ?, ?, ?, ?, 1)")
                        .arg(book.headerTable, book.numberColumn),
                    {line.headerNumber, fields.date, fields.dateKey, fields.party, fields.trans, stored});
        result.outcome << QStringLiteral("Party transcation completed");
        return {1, readVoucherState(store, key).figures};
    }
    // The discount's grand total follows the new total; written first, it goes with the header's change.
    result.discount = refreshStoredDiscount(store, key, total, before.discountPercent, line.amountField);
    std::vector<QSqlQuery> written = store.queries(
        {{QStringLiteral("update %1 set netamt=?, %2 where %3=? and trans=? returning changes")
              .arg(book.headerTable, countedChange(), book.numberColumn),
          {stored, line.headerNumber, fields.trans}},
         voucherStateStatement(store, key)});
    const qint64 changes = written[0].next() ? written[0].value(0).toLongLong() : 0;
    return {changes, voucherStateFrom(written[1], book).figures};
}

} // namespace

QString nextVoucherNumber(const Store& store, const VoucherBook& book, const QString& trans)
{
    const QVariant highest = store.scalar(
        QStringLiteral("select max(%1) as %1 from %2 where trans=?").arg(book.numberColumn, book.headerTable),
        {trans});
    return QString::number(highest.toLongLong() + 1);
}

// A new voucher's number was proposed when its type was typed; another counter may have stored a
// voucher under it since. Then this one takes the next free number, and the clerk is told.
static void claimNumber(const Store& store, const VoucherBook& book, const QString& trans, CheckedLine& line,
                        PostResult& result)
{
    // New vouchers of a type are numbered one counter at a time.
    store.lock(QStringLiteral("%1 %2").arg(book.headerTable, trans), QStringLiteral("a new ") + book.voucherName);
    const auto taken = [&](qint64 number) {
        const QString text = QString::number(number);
        return store.scalar(QStringLiteral("select count(*) from %1 where %2=? and trans=?")
                                .arg(book.headerTable, book.numberColumn),
                            {number, trans}).toInt() > 0
            || store.scalar(QStringLiteral("select count(*) from %1 where %2=? and trans=?")
                                .arg(book.lineTable, book.numberColumn),
                            {text, trans}).toInt() > 0
            // Another counter whose first line under it was not stored yet (it is tried again) keeps it.
            || !claimNewVoucher(store, VoucherKey(book, text, trans));
    };
    if (!taken(line.headerNumber))
        return;
    qint64 next = nextVoucherNumber(store, book, trans).toLongLong();
    while (taken(next))
        ++next;
    result.outcome << QStringLiteral("Number %1 was already taken; this %2 is number %3")
                           .arg(line.number, book.voucherName)
                           .arg(next);
    line.number = QString::number(next);
    line.headerNumber = next;
}

PostResult postLine(const Store& store, const VoucherBook& book, const LineFields& fields)
{
    const CheckedLine checked = checkLine(VoucherKey(book, fields.number, fields.trans), fields);
    QString number;
    qint64 changes = 0;
    // A commit cut off by a lost connection stored the line when the header counts this change.
    const auto stored = [&] { return storedChanges(store, VoucherKey(book, number, fields.trans)) == changes; };
    PostResult done = inTransaction(store, [&] {
        CheckedLine line = checked;
        PostResult result;
        if (fields.newVoucher)
            claimNumber(store, book, fields.trans, line, result);
        const VoucherKey posted(book, line.number, fields.trans);
        const auto [before, stock] = holdForAdd(store, posted, fields.product);
        requireAsShown(store, posted, before);
        insertLine(store, book, fields, line);
        bool firstStock = false;
        if (book.stock == StockMove::Out) {
            // Stock before the ledger, as every action takes them, so that two counters never
            // each hold what the other waits for.
            takeStockOut(store, fields, line, stock);
            if (book.ledgerForD && fields.trans.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
                postPayment(store, fields, line, result.outcome);
        } else {
            firstStock = bringStockIn(store, fields, line, stock, result.outcome);
        }
        const QString heading = firstStock ? QStringLiteral("prodname") : QStringLiteral("prodname as Item");
        result.lines = voucherLines(store, posted,
                                    {heading, QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")});
        const Decimal total = linesTotal(result.lines, line.amountField);
        result.total = total.text();
        const HeaderWritten header = writeHeader(store, posted, fields, line, total, before, result);
        changes = header.changes;
        number = line.number;
        journalVoucherAfter(store, QStringLiteral("post"), posted, before.figures, header.figures,
                            {{"product", fields.product}, {"qty", line.qty.text()}, {"amount", line.amount.text()}});
        result.refillProducts = book.refillAfterEveryAdd || firstStock;
        result.number = line.number;
        return result;
    }, stored);
    noteChange(store, VoucherKey(book, number, fields.trans), changes);
    return done;
}

} // namespace zelvor
