/*
 * Builds the table of benchmarks: each entry pairs a maker of the measured trial with a maker of
 * its reference trial, and adds the limits the figures are held to. Nothing runs while the table
 * is built, as the entries hold functions that are called later with a shop. Both makers of an
 * entry have to choose the same prefix, period, account or product, or the ratio would compare
 * different work. The type-ahead entries get this from one shared helper; the others repeat the
 * choice in their reference lambda.
 */
#include "measurement.h"

#include "actions.h"
#include "catalogue.h"
#include "references.h"
#include "shop.h"

#include "shop/values/dates.h"
#include "shop/lists/typeahead.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/reports/register.h"
#include "shop/vouchers/voucherbook.h"

namespace zelvor::bench {

namespace {

using Kind = Target::Kind;
// Targets are matched to rows by comparing this text with the shop's size name, so a different
// spelling would leave the limits unapplied without any error.
const QString kLarge = QStringLiteral("large");

// A list's first page after a keystroke, beside the bare statement of the same page.
Measurement typeAheadRow(const QString& key, const QString& action, TypeAhead list,
                         std::function<QString(Shop&)> prefix, std::vector<Target> targets = {})
{
    // Both lambdas work out the prefix when the trial is made, so searching for it is not timed.
    // The measured side hands the list function on, to build its query within the timing, while
    // the reference gets a query already built. Each lambda holds its own copy of the list and
    // prefix functions, since they run long after this call returns.
    return {key, action, QStringLiteral("bare query of the same page"),
            [list, prefix](Shop& shop) { return typeAhead(shop, list, prefix(shop)); },
            [list, prefix](Shop& shop) { return barePage(shop, list(*shop.store, prefix(shop))); }, std::move(targets)};
}

// The length serves three times: in the key, in the wording and in the prefix typed. The lambda
// copies it, as it is called after this function has ended.
Measurement productTypeAhead(int length, std::vector<Target> targets)
{
    // The key becomes part of the benchmark's name, under which samples are stored and found
    // again, so it must differ for each length: 3 gives "product_typeahead_3" and the wording "3
    // characters", 1 gives "1 character".
    return typeAheadRow(QStringLiteral("product_typeahead_%1").arg(length),
                        QStringLiteral("product type-ahead, %1 character%2").arg(length).arg(length > 1 ? "s" : ""),
                        productNames(), [length](Shop& shop) { return productPrefix(shop, length); },
                        std::move(targets));
}

// No targets are passed, so these rows are reported without being judged.
Measurement partyTypeAhead(int length)
{
    return typeAheadRow(QStringLiteral("party_typeahead_%1").arg(length),
                        QStringLiteral("party type-ahead, %1 character%2").arg(length).arg(length > 1 ? "s" : ""),
                        partyNames(), [length](Shop& shop) { return partyPrefix(shop, length); });
}

// Shared by the last page and scrolling entries and by the first page reference, so that they all
// walk the same list. The reference of the scrolling entry spells out its own statement and takes
// the same one-letter prefix.
PagedQuery busiestProductList(Shop& shop)
{
    return productMasterNames()(*shop.store, productPrefix(shop, 1));
}

} // namespace

// The order here decides the order of registration and of the result rows. An entry without
// targets is measured but can't miss a limit, and as none of them names sizes, they all run on
// every shop.
std::vector<Measurement> measurements()
{
    // The fields follow the order of Measurement: key, action, reference, measured maker,
    // reference maker, targets. A target without an engine applies to SQLite alone; only the
    // posting entry also sets one for the server, with a ratio of 3 where SQLite is allowed 2. A
    // growth limit of 1.2 lets an action that takes 2 ms on the small shop take up to 2.4 ms on
    // the large one.
    return {
        productTypeAhead(1, {{Kind::Milliseconds, 50, kLarge}}),
        productTypeAhead(3, {{Kind::Milliseconds, 5, kLarge}}),
        productTypeAhead(6, {}),
        partyTypeAhead(1),
        partyTypeAhead(3),
        {QStringLiteral("running_balance"), QStringLiteral("running balance of the ledger"),
         QStringLiteral("bare one-row read"), runningBalance,
         [](Shop& shop) {
             // The values are written into the statement, so the list of bound values is empty.
             return bareQuery(shop, QStringLiteral("select refno from ledger where refno = 1 and type = 'payment'"), {});
         },
         {{Kind::Growth, 1.2, kLarge}}},
        typeAheadRow(QStringLiteral("product_master_1"), QStringLiteral("Product Master type-ahead, 1 character"),
                     productMasterNames(), [](Shop& shop) { return productPrefix(shop, 1); },
                     {{Kind::Milliseconds, 5, kLarge}}),
        typeAheadRow(QStringLiteral("party_master_1"), QStringLiteral("Party Master type-ahead, 1 character"),
                     partyMasterNames(), [](Shop& shop) { return partyPrefix(shop, 1); },
                     {{Kind::Milliseconds, 5, kLarge}}),
        {QStringLiteral("last_page"), QStringLiteral("last page of the \"S\" product list"),
         QStringLiteral("its first page, read alike"),
         [](Shop& shop) { return lastPage(shop, busiestProductList(shop)); },
         [](Shop& shop) { return firstPage(shop, busiestProductList(shop)); },
         {{Kind::Ratio, 2, kLarge}}},
        {QStringLiteral("scroll_to_end"), QStringLiteral("\"S\" product list scrolled to its end"),
         QStringLiteral("bare query of all its rows"),
         [](Shop& shop) { return scrollToTheEnd(shop, busiestProductList(shop)); },
         [](Shop& shop) {
             // The name condition and both sort keys are asked of the store, which knows its
             // engine, and not written out here. The three texts are put in by one call of arg, so
             // a percent sign inside one of them is not taken for a placeholder. The bound value
             // is the prefix followed by a percent sign, such as "S%". No row limit is set,
             // because the measured action reads to the end of the list.
             const Store& store = *shop.store;
             return bareQuery(shop, QStringLiteral("select prodname, shortname from productmaster where %1"
                                                   " order by %2, %3")
                                        .arg(store.startsWith(QStringLiteral("prodname")),
                                             store.nameKey(QStringLiteral("prodname")),
                                             store.rowKey(QStringLiteral("productmaster"))),
                              {productPrefix(shop, 1) + QLatin1Char('%')});
         }},
        {QStringLiteral("add_d_sale"), QStringLiteral("Add of a \"D\" sale's line, refill included"),
         QStringLiteral("bare transaction, same writes"),
         [](Shop& shop) { return addSaleLine(shop, AddTimed::WithRefill); }, bareSaleLine,
         {{Kind::Milliseconds, 3, kLarge}}},
        {QStringLiteral("add_d_sale_posting"), QStringLiteral("Add of a \"D\" sale's line, posting alone"),
         QStringLiteral("bare transaction, same writes"),
         [](Shop& shop) { return addSaleLine(shop, AddTimed::PostingAlone); }, bareSaleLine,
         {{Kind::Ratio, 2, kLarge}, {Kind::Growth, 1.2, kLarge}, {Kind::Ratio, 3, kLarge, Engine::Server}}},
        {QStringLiteral("product_refill"), QStringLiteral("product list refilled after an Add"),
         QStringLiteral("bare query of the same page"), refillProductList,
         [](Shop& shop) { return barePage(shop, productRefill(*shop.store)); }},
        {QStringLiteral("receipt_add"), QStringLiteral("receipt Add, the account's receipts listed"),
         QStringLiteral("bare transaction, same writes"), receiptAdd, bareReceipt,
         {{Kind::Ratio, 2, kLarge}, {Kind::Growth, 1.2, kLarge}}},
        {QStringLiteral("cancel_voucher"), QStringLiteral("cancellation of a 3-line voucher"),
         QStringLiteral("bare transaction, same writes"), cancelSale, bareCancellation},
        {QStringLiteral("recall"), QStringLiteral("recall of a voucher"), QStringLiteral("bare query of its lines"),
         recallSale,
         [](Shop& shop) {
             // The voucher number is looked up while the trial is made, so finding it doesn't
             // count towards the reference.
             return bareQuery(shop, QStringLiteral("select prodname, qty, rate, amount from sales where invoice = ?"
                                                   " and trans = 'D'"),
                              {storedSaleNumber(shop)});
         }},
        {QStringLiteral("day_book"), QStringLiteral("sales day book of today"),
         QStringLiteral("bare query of today's headers"), dayBookToday,
         [](Shop& shop) {
             // The day comes from the shop's own dates, as in dayBookToday, so both sides ask for
             // the same day.
             return bareQuery(shop, QStringLiteral("select * from salesmain where dat = ?"), {shop.dates.today()});
         }},
        {QStringLiteral("month_register"), QStringLiteral("date-wise sales register, a month"),
         QStringLiteral("bare query of the same page"), monthRegister,
         [](Shop& shop) {
             // The period and the arguments repeat those of monthRegister, so the bare page comes
             // from the same vouchers query. Change them together.
             const auto [from, to] = lastMonth();
             return barePage(shop, listRegister(*shop.store, shop.dates, salesBook(), {from, to, std::nullopt}).vouchers);
         },
         {{Kind::Milliseconds, 20, kLarge}}},
        {QStringLiteral("year_register_print"), QStringLiteral("date-wise sales register, a year, printed"),
         QStringLiteral("bare query of the year's headers"), yearRegisterPrinted,
         [](Shop& shop) {
             // Both ends of the range count, so going back 364 days covers 365: from the last day
             // of a common year it reaches the first.
             const QDate today = QDate::currentDate();
             return bareQuery(shop, QStringLiteral("select invoice, dat, party, trans, netamt from salesmain"
                                                   " where datkey between ? and ?"),
                              {dateKey(today.addDays(-364)), dateKey(today)});
         }},
        {QStringLiteral("year_sales_chart"), QStringLiteral("sales chart of a year"),
         QStringLiteral("bare sums of the year's headers by day"), yearSalesChart,
         [](Shop& shop) {
             // Same 365 days as yearSalesChart. The database does the summing, so at most 365 rows
             // come back for each value of trans, however many headers there are.
             const QDate today = QDate::currentDate();
             return bareQuery(shop, QStringLiteral("select datkey, trans, sum(netamt) from salesmain"
                                                   " where datkey between ? and ? group by datkey, trans"),
                              {dateKey(today.addDays(-364)), dateKey(today)});
         },
         {{Kind::Milliseconds, 200, kLarge}}},
        {QStringLiteral("month_ledger"), QStringLiteral("ledger view of an account, a month"),
         QStringLiteral("bare query of the month's rows"), monthLedger,
         [](Shop& shop) {
             // The first party and last month are also what monthLedger uses. The days are turned
             // into keys because the range is compared on datkey.
             const auto [from, to] = lastMonth();
             return bareQuery(shop, QStringLiteral("select dat, refno, credit, debit, balance from ledger"
                                                   " where ac = ? and datkey between ? and ?"),
                              {partyAt(0).name, dateKey(from), dateKey(to)});
         },
         {{Kind::Milliseconds, 20, kLarge}}},
        {QStringLiteral("import_products"), QStringLiteral("CSV import of 100,000 products"),
         QStringLiteral("bare transaction, same rows"), importProducts, bareProductRows,
         {{Kind::Milliseconds, 2000, kLarge}}},
        {QStringLiteral("stock_pick"), QStringLiteral("stock enquiry pick"), QStringLiteral("bare query of its sums"),
         stockPick,
         [](Shop& shop) {
             // stockPick gets its product from the same function, so both sides add up the same
             // stock rows.
             const Product product = pickedProduct(shop);
             // Sums without grouping return one row even when nothing matches, so this reference
             // reads a single row at any size of shop.
             return bareQuery(shop, QStringLiteral("select sum(totqty), sum(usedqty), sum(stk) from stock"
                                                   " where psrno = ? and cmpid = ?"),
                              {product.psrno, product.cmpid});
         }},
    };
}

} // namespace zelvor::bench
