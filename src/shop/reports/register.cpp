/*
 * Builds what a register screen shows for one voucher book. listRegister describes the wanted
 * vouchers in a PeriodQuery and lets periodStatement turn it into a statement; the grid gets that
 * statement, while the total is summed by the database over the same source. registerHeadings
 * gives the headings by themselves, and unreadableDatesMessage words the count of vouchers left
 * out.
 */
#include "shop/reports/register.h"

#include "shop/values/dates.h"
#include "shop/lists/listing.h"
#include "shop/lists/period.h"
#include "shop/vouchers/voucherbook.h"
#include "store/store.h"
#include "store/units.h"

namespace zelvor {

QStringList registerHeadings(const VoucherBook& book)
{
    return {book.numberColumn, QStringLiteral("Date"), QStringLiteral("party"), QStringLiteral("trans"),
            QStringLiteral("netamt")};
}

RegisterListing listRegister(const Store& store, const DateFormat& dates, const VoucherBook& book,
                             const RegisterQuery& query)
{
    PeriodQuery period;
    // The columns stand in the order of registerHeadings, so a change to one needs the same change
    // to the other.
    period.columns = QStringLiteral("%1, dat as Date, party, trans, netamt").arg(book.numberColumn);
    period.table = book.headerTable;
    // A party that is set but empty still filters, on an empty name; only an unset one lists every
    // party.
    if (query.party) {
        period.condition = QStringLiteral("party = ?");
        period.values << *query.party;
    }
    period.from = query.from;
    period.to = query.to;
    const PeriodStatement vouchers = periodStatement(store, dates, period);

    RegisterListing result;
    result.vouchers = vouchers.rows;
    // The bound values go along with the source, so the party limits the total as it limits the
    // rows.
    result.total = totalText(store.scalar(QStringLiteral("select %1 %2").arg(unitsSum(QStringLiteral("netamt")), vouchers.source()),
                                          vouchers.rows.rows.values));
    result.unreadableDates = vouchers.unreadable;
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
