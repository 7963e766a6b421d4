#include "shop/vouchers/cancelling.h"

#include "shop/vouchers/cancellationrecord.h"
#include "shop/values/dates.h"
#include "shop/values/decimal.h"
#include "shop/vouchers/journalfigures.h"
#include "shop/accounts/payments.h"
#include "shop/vouchers/printcount.h"
#include "shop/vouchers/settling.h"
#include "shop/stock/stockfigures.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"
#include "shop/vouchers/voucherrows.h"
#include "shop/vouchers/voucherstate.h"
#include "store/store.h"

#include <QSqlQuery>
#include <vector>

namespace zelvor {

namespace {

const QString kQtyField = QStringLiteral("Qty");

void giveBack(const VoucherBook& book, StockFigures& figures, Decimal qty)
{
    if (book.stock == StockMove::Out) {
        figures.stk = sum(figures.stk, qty, kQtyField);
        figures.usedqty = difference(figures.usedqty, qty, kQtyField);
    } else {
        figures.totqty = difference(figures.totqty, qty, kQtyField);
        figures.stk = difference(figures.stk, qty, kQtyField);
    }
}

struct LineToReturn {
    QString prodname;
    Decimal qty;
};

// The voucher's lines, each under its product's name today, so that a product renamed since the
// sale or purchase still gets its stock back.
Store::Statement linesToReturn(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    return {QStringLiteral("select coalesce((select p.prodname from productmaster p where p.cmpid=l.cmpid and "
                           "p.psrno=l.psrno), l.prodname) as prodname, qty, amount from %1 l where %2=? and trans=? "
                           "order by %3")
                .arg(book.lineTable, book.numberColumn, store.rowKey(book.lineTable, QStringLiteral("l"))),
            {key.lineNumber(), key.trans()}};
}

// Those lines read, their amounts added up into amounts.
std::vector<LineToReturn> linesFrom(QSqlQuery& lines, Decimal& amounts)
{
    std::vector<LineToReturn> found;
    while (lines.next()) {
        amounts = sum(amounts, storedDecimal(lines.value(QStringLiteral("amount"))).value_or(Decimal()),
                      QStringLiteral("Amount"));
        found.push_back({lines.value(QStringLiteral("prodname")).toString(),
                         storedDecimal(lines.value(QStringLiteral("qty"))).value_or(Decimal())});
    }
    return found;
}

// Every line's quantity back to its product's stock, each product's rows written once.
void returnStock(const Store& store, const VoucherBook& book, const std::vector<LineToReturn>& lines, Outcome& outcome)
{
    QStringList products;
    for (const LineToReturn& line : lines)
        products << line.prodname;
    QHash<QString, ProductStock> stock = stockOfEach(store, products);
    for (const LineToReturn& line : lines) {
        const auto found = stock.find(store.caseKey(line.prodname));
        if (found == stock.end())
            continue;
        giveBack(book, found->figures, line.qty);
        outcome << QStringLiteral("Stock Returned Successfully");
    }
    writeStock(store, stock.values(), book.stock == StockMove::Out ? StockColumns::Sold : StockColumns::Bought);
}

struct HeldForCancelling {
    VoucherState state;
    std::vector<LineToReturn> lines;
};

// Another counter adding to the voucher meanwhile adds before or after, not between; what the
// cancellation needs of it is read with the lock's own statement, and let go of once read.
HeldForCancelling holdForCancelling(const Store& store, const VoucherKey& key, Decimal& amounts)
{
    const VoucherBook& book = key.book();
    std::vector<QSqlQuery> held = store.lockInOrderAndRead(
        {{QStringLiteral("%1 %2 %3").arg(book.headerTable, key.trans(), key.lineNumber()),
          QStringLiteral("%1 %2").arg(book.voucherName, key.lineNumber())}},
        {voucherStateStatement(store, key), linesToReturn(store, key)});
    return {voucherStateFrom(held[0], book), linesFrom(held[1], amounts)};
}

} // namespace

CancelView voucherToCancel(const Store& store, const VoucherKey& key)
{
    std::vector<QSqlQuery> read = store.queries({voucherStateStatement(store, key),
                                             voucherLinesStatement(store, key, detailedLineColumns())});
    const VoucherState state = voucherStateFrom(read[0], key.book());
    if (!state.stored())
        key.refuseMissing();
    CancelView view;
    if (TextRows lines = readRows(read[1]); !lines.rows.isEmpty())
        view.lines = std::move(lines);
    if (state.headerStored)
        view.total = state.figures.value(QStringLiteral("total")).toString();
    return view;
}

Outcome cancelVoucher(const Store& store, const VoucherKey& key, const DateFormat& dates)
{
    const VoucherBook& book = key.book();
    const QString& number = key.lineNumber();
    // A commit cut off by a lost connection cancelled the voucher when nothing of it is stored.
    const auto cancelled = [&] { return !voucherIsStored(store, key); };
    Outcome cancelledNow = inTransaction(store, [&] {
        Outcome outcome;
        Decimal amounts;
        const auto [state, lines] = holdForCancelling(store, key, amounts);
        if (!state.stored())
            key.refuseMissing();
        requireAsShown(store, key, state);
        returnStock(store, book, lines, outcome);
        // The party no longer owes for a "D" sale that no longer exists: its payments are reversed
        // by one row of their own, and the rows already booked stay as they were.
        if (book.ledgerForD && key.trans().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 && !amounts.isZero())
            bookPayment(store, {dates.today(), dates.key(dates.today()), state.party, negated(amounts)},
                        QStringLiteral("Amount"));
        recordCancellation(store, key, dates, state);
        forgetPrints(store, key);
        store.queue(QStringLiteral("delete from %1 where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
                   {number, key.trans()});
        store.queue(QStringLiteral("delete from %1 where %2=? and trans=?").arg(book.headerTable, book.numberColumn),
                   {key.headerNumber(), key.trans()});
        journalVoucher(store, QStringLiteral("cancel"), key, state.figures, {{"party", state.party}},
                       AfterAction::Removed);
        outcome << QStringLiteral("Invoice Cancelled Successfully");
        return outcome;
    }, cancelled);
    moveOn(store, book);
    return cancelledNow;
}

} // namespace zelvor
