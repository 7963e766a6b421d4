/*
 * Picks an account's ledger rows that fall within a period and words a note about rows whose date
 * cannot be read.
 */
#include "screens/accounts/ledgerview.h"

#include "screens/common/dates.h"
#include "screens/common/grid.h"
#include "store/store.h"

namespace zelvor {

LedgerPeriod ledgerInPeriod(const Store& store, const DateFormat& dates, const QString& account, QDate from,
                            QDate to)
{
    QSqlQuery query =
        store.query(QStringLiteral("select dat, refno, credit, debit, balance from ledger where ac = ?"), {account});
    LedgerPeriod period;
    // Set before the period is checked, so a reversed period still gives a grid with headings,
    // only without rows.
    period.rows.headers = gridHeaders(query);
    if (from > to)
        return period;
    while (query.next()) {
        const std::optional<QDate> date = dates.read(query.value(QStringLiteral("dat")).toString());
        // Without a date the row cannot be placed inside or outside the period, so it is counted
        // whichever period was asked for.
        if (!date) {
            ++period.unreadable;
            continue;
        }
        // Both end dates belong to the period.
        if (*date >= from && *date <= to)
            period.rows.rows << gridRowTexts(query);
    }
    return period;
}

QString unreadableDatesMessage(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 ledger row of this account is not shown: its date cannot be read.");
    return QStringLiteral("%1 ledger rows of this account are not shown: their date cannot be read.").arg(count);
}

} // namespace zelvor
