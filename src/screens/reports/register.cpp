/*
 * Lists a book's vouchers for a period, optionally for one party, and adds up their netamt while
 * the rows are read.
 */
#include "screens/reports/register.h"

#include "screens/common/dates.h"
#include "screens/common/period.h"
#include "store/store.h"

namespace zelvor {

// These follow the order of the columns selected in listRegister(), so headings and cells line up.
QStringList registerHeadings(const VoucherBook& book)
{
    return {book.numberColumn, QStringLiteral("Date"), QStringLiteral("party"), QStringLiteral("trans"),
            QStringLiteral("netamt")};
}

RegisterListing listRegister(const Store& store, const DateFormat& dates, const VoucherBook& book,
                             const RegisterQuery& query)
{
    PeriodQuery period;
    period.columns = QStringLiteral("%1, dat as Date, party, trans, netamt").arg(book.numberColumn);
    period.table = book.table;
    // An empty party text still counts as a party and matches only vouchers whose party is empty;
    // leaving the optional unset lists all parties.
    if (query.party) {
        period.condition = QStringLiteral("party = ?");
        period.values << *query.party;
    }
    period.from = query.from;
    period.to = query.to;
    // Stays unset until a row arrives. Amounts of 100 and 250.5 make it 100, then 350.5; with no
    // rows totalText() gives 0.
    std::optional<double> sum;
    PeriodRows rows = rowsInPeriod(store, dates, period, [&sum](const QSqlQuery& row) {
        sum = sum.value_or(0) + row.value(QStringLiteral("netamt")).toDouble();
    });

    RegisterListing result;
    result.listing.headers = std::move(rows.headers);
    result.listing.rows = std::move(rows.rows);
    result.listing.total = totalText(sum);
    result.unreadableDates = rows.unreadable;
    return result;
}

QString unreadableDatesMessage(int count, const DateFormat& dates)
{
    if (count == 1)
        return QStringLiteral("1 voucher is not listed: its date cannot be read as a date of the form %1.")
            .arg(dates.pattern());
    return QStringLiteral("%1 vouchers are not listed: their dates cannot be read as dates of the form %2.")
        .arg(count)
        .arg(dates.pattern());
}

} // namespace zelvor
