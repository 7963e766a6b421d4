/*
 * Lists one day's vouchers of the sales or the purchase book together with their total. A DayBook
 * supplies the table and the select list, and dayBook runs the same statement for either, then
 * splits the result into grid columns and total.
 */
#include "shop/reports/daybook.h"

#include "shop/values/textrows.h"
#include "shop/vouchers/voucherbook.h"
#include "store/store.h"
#include "store/units.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelvor {

const DayBook& salesDayBook()
{
    // Built on the first call and kept. It holds a reference to the voucher book, not a copy, so
    // that book has to live as long.
    static const DayBook book{salesBook(), QStringLiteral("invoice, dat as Date, party, trans, dis, disamt, netamt, gd")};
    return book;
}

const DayBook& purchaseDayBook()
{
    static const DayBook book{purchaseBook(), QStringLiteral("pono, dat as Date, party, trans, netamt")};
    return book;
}

namespace {

const QString kChargeColumn = QStringLiteral("charge");

} // namespace

// The day's vouchers and their total in one read: the total stands beside every row.
Listing dayBook(const Store& store, const DayBook& book, const QString& today)
{
    QSqlQuery rows = store.query(QStringLiteral("select %1, %2 as %3 from %4 where dat = ?")
                                     .arg(book.columns, unitsSumOverRows(QStringLiteral("netamt")), kChargeColumn,
                                          book.vouchers.headerTable),
                                 {today});
    // The total is selected last, so its index is also the number of grid columns: 8 for sales, 5
    // for purchases. A select list must not name a column "charge" itself, or the grid would be
    // cut off there.
    const int charge = rows.record().indexOf(kChargeColumn);
    Listing listing;
    listing.rows.headers = columnNames(rows).mid(0, charge);
    // Stays null when the day has no vouchers, and totalText is then given that null.
    QVariant total;
    while (rows.next()) {
        listing.rows.rows << rowTexts(rows, charge);
        total = rows.value(charge);
    }
    listing.total = totalText(total);
    return listing;
}

} // namespace zelvor
