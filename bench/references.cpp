/*
 * Runs plain SQL as yardsticks: the writes of an Add and of a cancellation, and simple reads. Each
 * write trial owns a BareVoucher, which holds the drawn products and a snapshot of their stock to
 * write back later. The Add puts in one line per timed run and clears up after the third; the
 * cancellation creates its voucher before a run and deletes it in the timed part. The closures
 * refer to the shop's store, so the shop must outlive the trials.
 */
#include "references.h"

#include "catalogue.h"
#include "shop.h"

#include "store/store.h"

#include <QSqlRecord>
#include <memory>

namespace zelvor::bench {

namespace {

// Numbers far above the generated ones, so the yardsticks never meet a real voucher.
constexpr qint64 kBareNumbers = 900'000'000;

struct StockRow {
    double usedqty = 0;
    double stk = 0;
};

// A product without a stock row yields zeros; setStock then matches no row either, so none is
// created.
StockRow stockOf(const Store& store, const QString& prodname)
{
    QSqlQuery row = store.query(QStringLiteral("select usedqty, stk from stock where prodname = ?"), {prodname});
    if (!row.next())
        return {};
    return {row.value(QStringLiteral("usedqty")).toDouble(), row.value(QStringLiteral("stk")).toDouble()};
}

void setStock(const Store& store, const QString& prodname, const StockRow& values)
{
    store.exec(QStringLiteral("update stock set usedqty = ?, stk = ? where prodname = ?"),
               {values.usedqty, values.stk, prodname});
}

// The three products a yardstick voucher sells, with their stock as generated.
struct BareVoucher {
    // Draws at once because the cancellation never calls draw itself.
    explicit BareVoucher(Shop& onShop) : shop(onShop)
    {
        draw(0);
        party = partyAt(shop.size.parties / 3).name;
    }

    // The products of voucher number `voucher`, drawn as the measured Add draws its own.
    void draw(std::uint64_t voucher)
    {
        products = variedProducts(shop.size, voucher + 0xBA5E);
        // The snapshot must match products index for index, since lines and restoring use one
        // position for both.
        stock.clear();
        for (const Product& product : products)
            stock.push_back(stockOf(*shop.store, product.name));
    }

    Shop& shop;

    std::vector<Product> products;
    std::vector<StockRow> stock;
    QString party;
    qint64 invoice = kBareNumbers;
};

void removeBareRows(const Store& store, const BareVoucher& voucher)
{
    // The number is bound as text for sales but as an integer for salesmain.
    const QString number = QString::number(voucher.invoice);
    store.exec(QStringLiteral("delete from sales where invoice = ? and trans = 'D'"), {number});
    store.exec(QStringLiteral("delete from salesmain where invoice = ? and trans = 'D'"), {voucher.invoice});
    // A full voucher leaves payment rows 900,000,000 to 900,000,002, one per line, so the range
    // catches them together.
    store.exec(QStringLiteral("delete from ledger where refno >= ? and type = 'payment'"), {kBareNumbers});
    // Backwards, so that a product sold on two lines gets the stock it had before the first.
    for (std::size_t l = voucher.products.size(); l-- > 0;)
        setStock(store, voucher.products.at(l).name, voucher.stock.at(l));
}

// Sells two of the item, so a rate of 150 gives an amount of 300. The line counts from 0, and one
// beyond the drawn products throws.
void insertBareLine(const Store& store, const BareVoucher& voucher, int line)
{
    const Product& item = voucher.products.at(std::size_t(line));
    store.exec(QStringLiteral("insert into sales (cmpid, psrno, invoice, prodname, party, model, qty, rate, amount,"
                              " trans, status) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'D', 'u')"),
               {item.cmpid, item.psrno, QString::number(voucher.invoice), item.name, voucher.party, item.model, 2.0,
                item.rate, 2 * item.rate});
}

} // namespace

Trial bareSaleLine(Shop& shop)
{
    auto voucher = std::make_shared<BareVoucher>(shop);
    auto line = std::make_shared<int>(0);
    auto vouchers = std::make_shared<std::uint64_t>(0);
    const Store& store = *shop.store;
    const QString dat = shop.dates.today();
    Trial trial;
    trial.before = [voucher, line, vouchers] {
        if (*line == 0)
            voucher->draw((*vouchers)++);
    };
    trial.timed = [&store, voucher, line, dat] {
        const Product& item = voucher->products.at(std::size_t(*line));
        // Taken from the snapshot, so the timed part holds no select: 10 used and 5 left are
        // written as 12 and 3.
        const StockRow before = voucher->stock.at(std::size_t(*line));
        // A payment number for each line, so the balance update below touches just the row
        // inserted before it.
        const qint64 refno = kBareNumbers + *line;
        Transaction transaction(store);
        insertBareLine(store, *voucher, *line);
        store.exec(QStringLiteral("insert into ledger (refno, dat, ac, debit, type) values (?, ?, ?, ?, 'payment')"),
                   {refno, dat, voucher->party, 2 * item.rate});
        store.exec(QStringLiteral("update ledger set balance = ? where refno = ? and type = 'payment'"),
                   {1234.5, refno});
        setStock(store, item.name, {before.usedqty + 2, before.stk - 2});
        if (*line == 0)
            store.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) values (?, ?, ?, 'D', ?)"),
                       {voucher->invoice, dat, voucher->party, 2 * item.rate});
        else
            store.exec(QStringLiteral("update salesmain set netamt = ? where invoice = ? and trans = 'D'"),
                       {2 * item.rate * (*line + 1), voucher->invoice});
        transaction.commit();
    };
    // The first two runs leave the voucher standing for the next line; the third removes it and
    // starts again at 0.
    trial.after = [&store, voucher, line] {
        if (++*line < 3)
            return;
        removeBareRows(store, *voucher);
        *line = 0;
    };
    // Sampling can stop in mid-voucher: after four runs, one line of the second voucher is still
    // there and goes here. At 0 the last voucher is already removed.
    trial.finish = [&store, voucher, line] {
        if (*line > 0)
            removeBareRows(store, *voucher);
    };
    return trial;
}

Trial bareCancellation(Shop& shop)
{
    auto voucher = std::make_shared<BareVoucher>(shop);
    const Store& store = *shop.store;
    const QString dat = shop.dates.today();
    Trial trial;
    // The timed part deletes the voucher, so each run needs a new one. No payment row is made, as
    // the timed part removes none.
    trial.before = [&store, voucher, dat] {
        Transaction transaction(store);
        // The bare Add may have left its voucher of the same number; numbers are unique.
        store.exec(QStringLiteral("delete from sales where invoice = ? and trans = 'D'"), {QString::number(voucher->invoice)});
        store.exec(QStringLiteral("delete from salesmain where invoice = ? and trans = 'D'"), {voucher->invoice});
        for (int l = 0; l < 3; ++l)
            insertBareLine(store, *voucher, l);
        store.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) values (?, ?, ?, 'D', 0)"),
                   {voucher->invoice, dat, voucher->party});
        transaction.commit();
    };
    trial.timed = [&store, voucher] {
        Transaction transaction(store);
        // Creating the voucher left the stock alone, so these updates write the snapshot's values
        // purely for their cost.
        for (std::size_t l = 0; l < 3; ++l)
            setStock(store, voucher->products.at(l).name, voucher->stock.at(l));
        store.exec(QStringLiteral("delete from sales where invoice = ? and trans = 'D'"),
                   {QString::number(voucher->invoice)});
        store.exec(QStringLiteral("delete from salesmain where invoice = ? and trans = 'D'"), {voucher->invoice});
        transaction.commit();
    };
    return trial;
}

Trial bareQuery(Shop& shop, const QString& sql, const QVariantList& values)
{
    const Store& store = *shop.store;
    Trial trial;
    trial.timed = [&store, sql, values] {
        QSqlQuery rows = store.query(sql, values);
        const int columns = rows.record().count();
        // Turning each value into text makes the loop read every column; a query without rows
        // simply ends.
        QString last;
        while (rows.next()) {
            for (int c = 0; c < columns; ++c)
                last = rows.value(c).toString();
        }
    };
    return trial;
}

Trial barePage(Shop& shop, const PagedQuery& query)
{
    // The statement is built once here, so only running and reading it are timed.
    const auto [sql, values] = pageStatement(query, {}, kFirstPageRows);
    return bareQuery(shop, sql, values);
}

} // namespace zelvor::bench
