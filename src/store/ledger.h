#pragma once

#include <QString>

namespace zelvor {

class Store;

// The ledger's two totals in whole units: the credit of its receipt rows, the debit of its payment rows.
struct LedgerTotalUnits {
    qint64 receipts = 0;
    qint64 payments = 0;
};
LedgerTotalUnits ledgerTotalUnits(const Store& store);

// The next reference number of one kind of ledger row ("payment" or "receipt"); the two kinds
// are numbered separately, so a payment and a receipt can share a number.
qint64 nextLedgerRefno(const Store& store, const QString& type);
// wanted when no row of that kind has it yet, else the next number of the kind. Called inside the
// transaction that stores the row, whose unique number refuses a row another counter stored meanwhile.
qint64 ledgerRefnoFree(const Store& store, const QString& type, qint64 wanted);

} // namespace zelvor
