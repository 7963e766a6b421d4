// The measured voucher actions: Add, the product list refill, cancellation, recall.
#include "actions.h"

#include "catalogue.h"
#include "shop.h"

#include "shop/vouchers/cancelling.h"
#include "shop/lists/pagedquery.h"
#include "shop/vouchers/posting.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "store/ledger.h"
#include "store/store.h"

#include <memory>

namespace zelvor::bench {

namespace {

// A "D" sale of three lines to one party, as the counter keys it.
class SaleInProgress {
public:
    explicit SaleInProgress(Shop& shop) : m_shop(shop) { m_party = partyAt(shop.size.parties / 4).name; }

    // Starts a new voucher: its number, where its payment rows begin, and three products of its
    // own from all over the catalogue, so that its rows are rarely in the engine's cache.
    void start()
    {
        m_number = nextVoucherNumber(*m_shop.store, salesBook(), QStringLiteral("D"));
        m_firstPayment = nextLedgerRefno(*m_shop.store, QStringLiteral("payment"));
        m_products = variedProducts(m_shop.size, m_vouchers++);
    }

    LineFields line(int l) const
    {
        const Product& item = m_products.at(std::size_t(l));
        const QString rate = QString::number(item.rate);
        const QString date = m_shop.dates.today();
        return {m_number, QStringLiteral("D"), date, m_party, item.name, item.model, item.cmpid,
                QString::number(item.psrno), readLineFigures(QStringLiteral("2"), rate, lineAmount(QStringLiteral("2"), rate)),
                m_shop.dates.key(date)};
    }

    void post(int l) const
    {
        postLine(*m_shop.store, salesBook(), line(l));
    }

    VoucherKey key() const
    {
        return {salesBook(), m_number, QStringLiteral("D")};
    }

    // The stock given back and the voucher gone, as cancelling does; its payment rows and the one
    // that reverses them removed, so that the shop stays as generated.
    void undo() const
    {
        cancelVoucher(*m_shop.store, key(), m_shop.dates);
        removePayments();
    }

    void removePayments() const
    {
        m_shop.store->exec(QStringLiteral("delete from ledger where type = 'payment' and refno >= ?"), {m_firstPayment});
    }

private:
    Shop& m_shop;
    std::vector<Product> m_products;
    QString m_party;
    QString m_number;
    qint64 m_firstPayment = 0;
    std::uint64_t m_vouchers = 0;
};

} // namespace

Trial addSaleLine(Shop& shop, AddTimed timed)
{
    auto sale = std::make_shared<SaleInProgress>(shop);
    auto line = std::make_shared<int>(0);
    const Store& store = *shop.store;
    Trial trial;
    trial.before = [sale, line] {
        if (*line == 0)
            sale->start();
    };
    trial.timed = [sale, line, timed, &store] {
        sale->post(*line);
        if (timed == AddTimed::WithRefill)
            pagedRows(store, productRefill(store), kFirstPageRows);
    };
    trial.after = [sale, line] {
        if (++*line < 3)
            return;
        sale->undo();
        *line = 0;
    };
    trial.finish = [sale, line] {
        if (*line > 0)
            sale->undo();
    };
    return trial;
}

Trial refillProductList(Shop& shop)
{
    auto rows = std::make_shared<qsizetype>(0);
    const Store& store = *shop.store;
    Trial trial;
    trial.timed = [rows, &store] {
        *rows = pagedRows(store, productRefill(store), kFirstPageRows).first.rows.size();
    };
    trial.after = [rows, &shop] {
        // The first page; the rest comes as the list is scrolled.
        if (*rows != std::min(shop.size.products, kFirstPageRows))
            throw UserError(QStringLiteral("the product list holds %1 rows").arg(*rows));
    };
    return trial;
}

Trial cancelSale(Shop& shop)
{
    auto sale = std::make_shared<SaleInProgress>(shop);
    const Store& store = *shop.store;
    Trial trial;
    trial.before = [sale] {
        sale->start();
        for (int l = 0; l < 3; ++l)
            sale->post(l);
    };
    trial.timed = [sale, &store, &shop] {
        voucherToCancel(store, sale->key());
        cancelVoucher(store, sale->key(), shop.dates);
    };
    trial.after = [sale, &store] {
        if (store.scalar(QStringLiteral("select count(*) from sales where invoice = ? and trans = 'D'"),
                         {sale->key().number()})
                .toInt() != 0)
            throw UserError(QStringLiteral("the cancelled voucher's lines are still there"));
        sale->removePayments();
    };
    return trial;
}

QString storedSaleNumber(Shop& shop)
{
    const qint64 highest =
        shop.store->scalar(QStringLiteral("select max(invoice) from salesmain where trans = 'D'")).toLongLong();
    return QString::number(std::max<qint64>(1, highest / 2));
}

Trial recallSale(Shop& shop)
{
    const VoucherKey key(salesBook(), storedSaleNumber(shop), QStringLiteral("D"));
    auto lines = std::make_shared<qsizetype>(0);
    const Store& store = *shop.store;
    Trial trial;
    trial.timed = [key, lines, &store] {
        const RecalledVoucher recalled = recallVoucher(store, key);
        *lines = recalled.lines ? recalled.lines->rows.size() : 0;
    };
    trial.after = [lines] {
        if (*lines != 3)
            throw UserError(QStringLiteral("the recalled voucher shows %1 lines").arg(*lines));
    };
    return trial;
}

} // namespace zelvor::bench
