#pragma once

#include "shop/values/textrows.h"

#include <QDate>
#include <QString>

namespace zelvor {

class DateFormat;
class Store;

// An account's ledger rows dated within a period.
struct LedgerPeriod {
    TextRows rows;
    // Rows of the account whose date text the date pattern cannot read, left out.
    int unreadable = 0;
};

// The rows whose account is this one and whose date, read back with the program's date pattern,
// lies from..to, both days included: dat, refno, credit, debit, balance. A period that starts
// after it ends holds no rows.
LedgerPeriod ledgerInPeriod(const Store& store, const DateFormat& dates, const QString& account, QDate from,
                            QDate to);

// What the screen says about rows left out for their unreadable date; empty when there are none.
QString unreadableDatesMessage(int count);

} // namespace zelvor
