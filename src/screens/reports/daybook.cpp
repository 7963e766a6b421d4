/*
 * Reads one day's vouchers and their netamt total from a book's table, matching the date as text.
 */
#include "screens/reports/daybook.h"

#include "screens/common/grid.h"
#include "store/store.h"

namespace zelvor {

Listing dayBook(const Store& store, const DayBookVariant& book, const QString& today)
{
    Listing listing;
    QSqlQuery rows = store.query(QStringLiteral("select %1 from %2 where dat = ?").arg(book.columns, book.table), {today});
    listing.headers = gridHeaders(rows);
    while (rows.next())
        listing.rows << gridRowTexts(rows);
    // Summing no rows gives SQL null, which is passed on as an empty optional so that totalText()
    // writes 0.
    const QVariant sum =
        store.scalar(QStringLiteral("select sum(netamt) as charge from %1 where dat = ?").arg(book.table), {today});
    listing.total = totalText(sum.isNull() ? std::nullopt : std::optional<double>(sum.toDouble()));
    return listing;
}

} // namespace zelvor
