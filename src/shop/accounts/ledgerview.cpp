/*
 * Picks one account's ledger rows of a period by handing columns, table and condition to
 * rowsInPeriod, and words the notice for rows whose date could not be read.
 */
#include "shop/accounts/ledgerview.h"

#include "shop/values/dates.h"
#include "shop/lists/period.h"
#include "shop/values/textrows.h"
#include "store/store.h"

namespace zelvor {

LedgerPeriod ledgerInPeriod(const Store& store, const DateFormat& dates, const QString& account, QDate from,
                            QDate to)
{
    // The account is bound to the condition's ? and never becomes part of the statement's text.
    const PeriodRows rows = rowsInPeriod(store, dates,
                                         {QStringLiteral("dat, refno, credit, debit, balance"), QStringLiteral("ledger"),
                                          QStringLiteral("ac = ?"), {account}, from, to});
    LedgerPeriod period;
    period.rows = rows.rows;
    // A period that holds no day says nothing about the rows it cannot hold.
    period.unreadable = from > to ? 0 : rows.unreadable;
    return period;
}

QString unreadableDatesMessage(int count)
{
    // A negative count is treated like zero; 1 has its own singular wording, and 2 gives "2 ledger
    // rows of this account are not shown".
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 ledger row of this account is not shown: its date cannot be read.");
    return QStringLiteral("%1 ledger rows of this account are not shown: their date cannot be read.").arg(count);
}

} // namespace zelvor
