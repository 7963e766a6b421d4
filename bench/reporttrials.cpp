// The measured read-only screens: day book, register, ledger view, stock enquiry pick.
#include "actions.h"

#include "catalogue.h"
#include "shop.h"

#include "screens/common/grid.h"
#include "shop/daybook.h"
#include "shop/ledgerview.h"
#include "shop/register.h"
#include "shop/stocklookup.h"
#include "shop/voucherbook.h"
#include "store/errors.h"

#include <memory>

namespace zelvor::bench {

namespace {

// Fails the trial when the grid shows nothing: a figure for an empty list would flatter.
std::function<void()> expectRows(const std::shared_ptr<Grid>& grid, const QString& what)
{
    return [grid, what] {
        if (grid->dataRows() == 0)
            throw UserError(what + QStringLiteral(" shows no rows"));
    };
}

} // namespace

std::pair<QDate, QDate> lastMonth()
{
    const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    return {thisMonth.addMonths(-1), thisMonth.addDays(-1)};
}

Product pickedProduct(Shop& shop)
{
    return productAt(shop.size, stockedProductFrom(shop.size, shop.size.products / 5));
}

Trial dayBookToday(Shop& shop)
{
    auto grid = std::make_shared<Grid>();
    Trial trial;
    trial.timed = [grid, &shop] {
        const Listing today = dayBook(*shop.store, zelvor::salesDayBook(), shop.dates.today());
        grid->setRows(today.headers, today.rows);
    };
    trial.after = expectRows(grid, QStringLiteral("the day book"));
    return trial;
}

Trial monthRegister(Shop& shop)
{
    auto grid = std::make_shared<Grid>();
    grid->setFixedColumn(true);
    const auto [from, to] = lastMonth();
    Trial trial;
    trial.timed = [grid, &shop, from = from, to = to] {
        const RegisterListing month =
            listRegister(*shop.store, shop.dates, salesBook(), {from, to, std::nullopt});
        grid->bindPaged(*shop.store, month.statement, month.values);
    };
    trial.after = expectRows(grid, QStringLiteral("the register"));
    return trial;
}

Trial monthLedger(Shop& shop)
{
    auto grid = std::make_shared<Grid>();
    grid->setFixedColumn(true);
    const auto [from, to] = lastMonth();
    const QString account = partyAt(0).name;
    Trial trial;
    trial.timed = [grid, &shop, account, from = from, to = to] {
        const LedgerPeriod month = ledgerInPeriod(*shop.store, shop.dates, account, from, to);
        grid->setRows(month.rows);
    };
    trial.after = expectRows(grid, QStringLiteral("the ledger view"));
    return trial;
}

Trial stockPick(Shop& shop)
{
    auto codes = std::make_shared<Grid>();
    codes->setFixedColumn(true);
    const Product product = pickedProduct(shop);
    Trial trial;
    trial.timed = [codes, &shop, product] {
        const StockSums sums = productTotals(*shop.store, double(product.psrno), product.cmpid);
        codes->setRows(productItemCodes(*shop.store, double(product.psrno), product.cmpid));
        if (sums.available.isEmpty())
            throw UserError(QStringLiteral("the picked product shows no stock"));
    };
    trial.after = expectRows(codes, QStringLiteral("the item code list"));
    return trial;
}

} // namespace zelvor::bench
