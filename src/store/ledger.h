#pragma once

#include <QString>

namespace zelvor {

class Store;

// The running balance of the whole ledger, all accounts together: the size of the difference
// between the total credit of receipt rows and the total debit of payment rows.
double ledgerBalance(const Store& store);

// Checked before a row of this credit and debit is written: throws tooLarge(field) when the
// ledger's totals or its balance would overflow with it.
void requireLedgerRoom(const Store& store, double credit, double debit, const QString& field);

// The next reference number of one kind of ledger row ("payment" or "receipt"); the two kinds
// are numbered separately, so a payment and a receipt can share a number.
qint64 nextLedgerRefno(const Store& store, const QString& type);
// wanted when no row of that kind has it yet, else the next number of the kind. Called inside the
// transaction that stores the row, whose unique number refuses a row another counter stored meanwhile.
qint64 ledgerRefnoFree(const Store& store, const QString& type, qint64 wanted);

} // namespace zelvor
