/*
 * Shows a voucher's lines and total before cancelling, then undoes its stock movement and deletes
 * it. cancelVoucher reads the lines while they still exist, has returnStock reverse each one by
 * the book's stock direction, and removes lines and header in one transaction. The two tables take
 * the voucher number in different forms, made by lineNumber and headerNumber.
 */
#include "shop/cancelling.h"

#include "shop/settling.h"
#include "shop/stockrows.h"
#include "shop/voucherbook.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

// Returns whether the product had a stock row to give the quantity back to.
bool returnStock(const Store& store, const VoucherBook& book, const QString& prodname, double qty)
{
    std::optional<StockFigures> figures = stockOf(store, prodname);
    if (!figures)
        return false;
    // For an Out book, stk 5 and usedqty 3 with a qty of 2 become 7 and 1. Otherwise totqty 10 and
    // stk 8 become 8 and 6, as the goods had come in.
    if (book.stock == StockMove::Out) {
        figures->stk += qty;
        figures->usedqty -= qty;
        writeSoldStock(store, prodname, *figures);
    } else {
        figures->totqty -= qty;
        figures->stk -= qty;
        writeBoughtStock(store, prodname, *figures);
    }
    return true;
}

} // namespace

CancelView voucherToCancel(const Store& store, const VoucherBook& book, const VoucherKey& key)
{
    CancelView view;
    view.lines = detailedLines(store, book, key);
    if (const auto header = voucherHeader(store, book, key, {QStringLiteral("netamt")}))
        view.total = header->value(QStringLiteral("netamt"));
    return view;
}

QStringList cancelVoucher(const Store& store, const VoucherBook& book, const VoucherKey& key)
{
    QStringList messages;
    const QString number = lineNumber(key.number);
    Transaction transaction(store);
    QSqlQuery lines = store.query(
        QStringLiteral("select prodname, qty from %1 where %2=? and trans=? order by rowid").arg(book.lineTable, book.numberColumn),
        {number, key.trans});
    while (lines.next()) {
        // A product without a stock row only goes without its message; the cancelling continues
        // and its line is deleted too. A product on two lines is returned twice, each time from
        // figures read afresh.
        if (returnStock(store, book, lines.value(QStringLiteral("prodname")).toString(),
                        lines.value(QStringLiteral("qty")).toDouble()))
            messages << QStringLiteral("Stock Returned Successfully");
    }
    store.exec(QStringLiteral("delete from %1 where %2=? and trans=?").arg(book.lineTable, book.numberColumn),
               {number, key.trans});
    store.exec(QStringLiteral("delete from %1 where %2=? and trans=?").arg(book.headerTable, book.numberColumn),
               {headerNumber(key.number), key.trans});
    transaction.commit();
    messages << QStringLiteral("Invoice Cancelled Successfully");
    return messages;
}

} // namespace zelvor
