#include "measurement.h"

#include "actions.h"
#include "catalogue.h"
#include "references.h"
#include "shop.h"

#include "shop/dates.h"
#include "shop/lookups.h"

namespace zelvor::bench {

namespace {

using Kind = Target::Kind;
const QString kLarge = QStringLiteral("large");

Measurement productTypeAhead(int length, std::vector<Target> targets)
{
    return {QStringLiteral("product_typeahead_%1").arg(length),
            QStringLiteral("product type-ahead, %1 character%2").arg(length).arg(length > 1 ? "s" : ""),
            QStringLiteral("bare indexed prefix query"),
            [length](Shop& shop) {
                return typeAhead(shop, productNames(), productPrefix(shop, length));
            },
            [length](Shop& shop) {
                return barePrefixQuery(shop, QStringLiteral("productmaster"), QStringLiteral("prodname"),
                                       productPrefix(shop, length));
            },
            std::move(targets)};
}

Measurement partyTypeAhead(int length)
{
    return {QStringLiteral("party_typeahead_%1").arg(length),
            QStringLiteral("party type-ahead, %1 character%2").arg(length).arg(length > 1 ? "s" : ""),
            QStringLiteral("bare indexed prefix query"),
            [length](Shop& shop) { return typeAhead(shop, partyNames(), partyPrefix(shop, length)); },
            [length](Shop& shop) {
                return barePrefixQuery(shop, QStringLiteral("suppliermaster"), QStringLiteral("suppname"),
                                       partyPrefix(shop, length));
            }};
}

} // namespace

std::vector<Measurement> measurements()
{
    return {
        productTypeAhead(1, {{Kind::Milliseconds, 50, kLarge}}),
        productTypeAhead(3, {{Kind::Milliseconds, 5, kLarge}}),
        productTypeAhead(6, {}),
        partyTypeAhead(1),
        partyTypeAhead(3),
        {QStringLiteral("running_balance"), QStringLiteral("running balance of the ledger"),
         QStringLiteral("bare one-row read"), runningBalance,
         [](Shop& shop) { return bareQuery(shop, QStringLiteral("select refno from ledger where rowid = 1"), {}); },
         {{Kind::Growth, 1.2, kLarge}}},
        {QStringLiteral("add_d_sale"), QStringLiteral("Add of a \"D\" sale's line"),
         QStringLiteral("bare transaction, same writes"), addSaleLine, bareSaleLine,
         {{Kind::Ratio, 2, kLarge}, {Kind::Growth, 1.2, kLarge}}},
        {QStringLiteral("product_refill"), QStringLiteral("product list refilled after an Add"),
         QStringLiteral("bare query of every product"), refillProductList,
         [](Shop& shop) { return bareQuery(shop, QStringLiteral("select prodname from productmaster"), {}); }},
        {QStringLiteral("cancel_voucher"), QStringLiteral("cancellation of a 3-line voucher"),
         QStringLiteral("bare transaction, same writes"), cancelSale, bareCancellation},
        {QStringLiteral("recall"), QStringLiteral("recall of a voucher"), QStringLiteral("bare query of its lines"),
         recallSale,
         [](Shop& shop) {
             return bareQuery(shop, QStringLiteral("select prodname, qty, rate, amount from sales where invoice = ?"
                                                   " and trans = 'D'"),
                              {storedSaleNumber(shop)});
         }},
        {QStringLiteral("day_book"), QStringLiteral("sales day book of today"),
         QStringLiteral("bare query of today's headers"), dayBookToday,
         [](Shop& shop) {
             return bareQuery(shop, QStringLiteral("select * from salesmain where dat = ?"), {shop.dates.today()});
         }},
        {QStringLiteral("month_register"), QStringLiteral("date-wise sales register, a month"),
         QStringLiteral("bare query of the month's headers"), monthRegister,
         [](Shop& shop) {
             const auto [from, to] = lastMonth();
             return bareQuery(shop, QStringLiteral("select invoice, dat, party, trans, netamt from salesmain"
                                                   " where datkey between ? and ?"),
                              {dateKey(from), dateKey(to)});
         },
         {{Kind::Milliseconds, 20, kLarge}}},
        {QStringLiteral("month_ledger"), QStringLiteral("ledger view of an account, a month"),
         QStringLiteral("bare query of the month's rows"), monthLedger,
         [](Shop& shop) {
             const auto [from, to] = lastMonth();
             return bareQuery(shop, QStringLiteral("select dat, refno, credit, debit, balance from ledger"
                                                   " where ac = ? and datkey between ? and ?"),
                              {partyAt(0).name, dateKey(from), dateKey(to)});
         },
         {{Kind::Milliseconds, 20, kLarge}}},
        {QStringLiteral("stock_pick"), QStringLiteral("stock enquiry pick"), QStringLiteral("bare query of its sums"),
         stockPick,
         [](Shop& shop) {
             const Product product = pickedProduct(shop);
             return bareQuery(shop, QStringLiteral("select sum(totqty), sum(usedqty), sum(stk) from stock"
                                                   " where psrno = ? and cmpid = ?"),
                              {product.psrno, product.cmpid});
         }},
    };
}

} // namespace zelvor::bench
