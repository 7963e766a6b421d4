#include "shop/reports/daybook.h"

#include "shop/values/textrows.h"
#include "shop/vouchers/voucherbook.h"
#include "store/store.h"
#include "store/units.h"

namespace zelvor {

const DayBook& salesDayBook()
{
    static const DayBook book{salesBook(), QStringLiteral("invoice, dat as Date, party, trans, dis, disamt, netamt, gd")};
    return book;
}

const DayBook& purchaseDayBook()
{
    static const DayBook book{purchaseBook(), QStringLiteral("pono, dat as Date, party, trans, netamt")};
    return book;
}

Listing dayBook(const Store& store, const DayBook& book, const QString& today)
{
    Listing listing;
    QSqlQuery rows = store.query(QStringLiteral("select %1 from %2 where dat = ?").arg(book.columns, book.vouchers.headerTable), {today});
    listing.rows = readRows(rows);
    listing.total = totalText(store.scalar(QStringLiteral("select %1 as charge from %2 where dat = ?")
                                               .arg(unitsSum(QStringLiteral("netamt")), book.vouchers.headerTable),
                                           {today}));
    return listing;
}

} // namespace zelvor
