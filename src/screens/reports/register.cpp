#include "screens/reports/register.h"

#include "screens/common/dates.h"
#include "screens/common/grid.h"
#include "store/store.h"

namespace zelvor {

namespace {

QString registerStatement(const VoucherBook& book, bool forParty)
{
    QString sql = QStringLiteral("select %1, dat as Date, party, trans, netamt from %2").arg(book.numberColumn, book.table);
    if (forParty)
        sql += QStringLiteral(" where party = ?");
    return sql;
}

} // namespace

QStringList registerHeadings(const VoucherBook& book)
{
    return {book.numberColumn, QStringLiteral("Date"), QStringLiteral("party"), QStringLiteral("trans"),
            QStringLiteral("netamt")};
}

RegisterListing listRegister(const Store& store, const DateFormat& dates, const VoucherBook& book,
                             const RegisterQuery& query)
{
    QVariantList values;
    if (query.party)
        values << *query.party;
    QSqlQuery rows = store.query(registerStatement(book, query.party.has_value()), values);

    RegisterListing result;
    Listing& listing = result.listing;
    listing.headers = gridHeaders(rows);
    std::optional<double> sum;
    while (rows.next()) {
        const std::optional<QDate> date = dates.read(rows.value(QStringLiteral("Date")).toString());
        if (!date) {
            ++result.unreadableDates;
            continue;
        }
        if (*date < query.from || *date > query.to)
            continue;
        listing.rows << gridRowTexts(rows);
        sum = sum.value_or(0) + rows.value(QStringLiteral("netamt")).toDouble();
    }
    listing.total = totalText(sum);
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
