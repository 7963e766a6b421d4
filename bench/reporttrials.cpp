// The measured reports: day book, register, ledger view, stock enquiry pick.
#include "actions.h"

#include "catalogue.h"
#include "shop.h"

#include "shop/reports/daybook.h"
#include "shop/accounts/ledgerview.h"
#include "shop/lists/pagedquery.h"
#include "shop/reports/register.h"
#include "shop/reports/saleschart.h"
#include "shop/stock/stocklookup.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"

#include <memory>

namespace zelvor::bench {

namespace {

// The rows a report shows, kept from its timed run.
using ShownRows = std::shared_ptr<qsizetype>;

// Fails the trial when the report shows nothing: a figure for an empty list would flatter.
std::function<void()> expectRows(const ShownRows& rows, const QString& what)
{
    // Holds its own share of the count and a copy of the name, and reads the count only when
    // called, after the timed run has filled it.
    return [rows, what] {
        if (*rows == 0)
            throw UserError(what + QStringLiteral(" shows no rows"));
    };
}

} // namespace

// Gives the whole calendar month before the current one, both ends included. In January this is
// December of the year before.
std::pair<QDate, QDate> lastMonth()
{
    // The day before the first of this month is the last of the previous one, which avoids working
    // out how long that month was.
    const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    return {thisMonth.addMonths(-1), thisMonth.addDays(-1)};
}

// The stock enquiry and its reference both call this, so they work on the same product. The search
// starts a fifth of the way into the catalogue: index 200 of 1000 products.
Product pickedProduct(Shop& shop)
{
    return productAt(shop.size, stockedProductFrom(shop.size, shop.size.products / 5));
}

Trial dayBookToday(Shop& shop)
{
    // Written by the timed run and read by the check after it, so it lives on the heap and is
    // shared by both.
    auto rows = std::make_shared<qsizetype>(0);
    Trial trial;
    trial.timed = [rows, &shop] {
        *rows = dayBook(*shop.store, zelvor::salesDayBook(), shop.dates.today()).rows.rows.size();
    };
    trial.after = expectRows(rows, QStringLiteral("the day book"));
    return trial;
}

// The register's first page, as its grid reads it; the rest comes as it is scrolled.
Trial monthRegister(Shop& shop)
{
    auto rows = std::make_shared<qsizetype>(0);
    const auto [from, to] = lastMonth();
    Trial trial;
    // The two dates come from a structured binding, which lambdas can't capture by plain name
    // before C++20; the copies made here work in either case.
    trial.timed = [rows, &shop, from = from, to = to] {
        // Building the listing is timed together with reading its page, while the reference times
        // the page's statement alone.
        const RegisterListing month = listRegister(*shop.store, shop.dates, salesBook(), {from, to, std::nullopt});
        *rows = pagedRows(*shop.store, month.vouchers, kFirstPageRows).first.rows.size();
    };
    trial.after = expectRows(rows, QStringLiteral("the register"));
    return trial;
}

Trial monthLedger(Shop& shop)
{
    auto rows = std::make_shared<qsizetype>(0);
    const auto [from, to] = lastMonth();
    // Looked up before the timing, so that only the ledger view itself is measured.
    const QString account = partyAt(0).name;
    Trial trial;
    trial.timed = [rows, &shop, account, from = from, to = to] {
        *rows = ledgerInPeriod(*shop.store, shop.dates, account, from, to).rows.rows.size();
    };
    trial.after = expectRows(rows, QStringLiteral("the ledger view"));
    return trial;
}

Trial yearSalesChart(Shop& shop)
{
    // Counts the top products, not days: a chart with none of them fails the trial.
    auto products = std::make_shared<qsizetype>(0);
    Trial trial;
    trial.timed = [products, &shop] {
        // Going back 364 days from today and counting both ends makes 365 days, the range its
        // reference sums.
        const QDate today = QDate::currentDate();
        *products = salesChart(*shop.store, shop.dates, today.addDays(-364), today).topProducts.size();
    };
    trial.after = expectRows(products, QStringLiteral("the sales chart"));
    return trial;
}

Trial stockPick(Shop& shop)
{
    auto codes = std::make_shared<qsizetype>(0);
    // Picked once and copied into the closure, so the search for a stocked product is not part of
    // the figure.
    const Product product = pickedProduct(shop);
    Trial trial;
    trial.timed = [codes, &shop, product] {
        // A pick needs two lookups, the sums and then the item codes, and both are timed as one
        // action.
        const StockSums sums = productTotals(*shop.store, double(product.psrno), product.cmpid);
        *codes = productItemCodes(*shop.store, double(product.psrno), product.cmpid).rows.size();
        // The sums exist only inside the timed run, so they are checked here; the codes are
        // checked afterwards through their count.
        if (sums.available.isEmpty())
            throw UserError(QStringLiteral("the picked product shows no stock"));
    };
    trial.after = expectRows(codes, QStringLiteral("the item code list"));
    return trial;
}

} // namespace zelvor::bench
