#include "screens/reports/daybook.h"

#include "store/store.h"

namespace zelvor {

Listing dayBook(const Store& store, const DayBookVariant& book, const QString& today)
{
    Listing listing;
    QSqlQuery rows = store.query(QStringLiteral("select %1 from %2 where dat = ?").arg(book.columns, book.table), {today});
    listing.headers = columnNames(rows);
    while (rows.next())
        listing.rows << rowTexts(rows, int(listing.headers.size()));
    const QVariant sum =
        store.scalar(QStringLiteral("select sum(netamt) as charge from %1 where dat = ?").arg(book.table), {today});
    listing.total = totalText(sum.isNull() ? std::nullopt : std::optional<double>(sum.toDouble()));
    return listing;
}

} // namespace zelvor
