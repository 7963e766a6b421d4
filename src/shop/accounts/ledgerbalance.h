#pragma once

#include "shop/values/decimal.h"

#include <QString>

namespace zelvor {

class Store;

// The running balance of the whole ledger, all accounts together: the size of the difference
// between the total credit of receipt rows and the total debit of payment rows.
Decimal ledgerBalance(const Store& store);

// Inside the transaction that writes a row of this credit and debit, before it is written: holds
// the ledger (lockLedger) and gives the running balance the row leaves, as stored. Throws
// tooLarge(field) when the ledger's totals or its balance would leave the figures' range, or
// could not be stored exactly.
double balanceWithRow(const Store& store, Decimal credit, Decimal debit, const QString& field);

} // namespace zelvor
