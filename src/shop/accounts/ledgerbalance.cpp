/*
 * Turns the ledger's receipt and payment totals, held as units, into one running balance without a
 * sign. Reading takes the totals as they stand; writing takes them through lockLedger and adds the
 * new row before the same subtraction.
 */
#include "shop/accounts/ledgerbalance.h"

#include "store/ledger.h"

namespace zelvor {

namespace {

Decimal balanceOf(Decimal receipts, Decimal payments, const QString& field)
{
    // Receipts of 30 against payments of 50 give 20, just as 50 against 30 do.
    return absolute(difference(receipts, payments, field));
}

} // namespace

Decimal ledgerBalance(const Store& store)
{
    const LedgerTotalUnits totals = ledgerTotalUnits(store);
    return balanceOf(Decimal::fromUnits(totals.receipts), Decimal::fromUnits(totals.payments), QStringLiteral("Balance"));
}

double balanceWithRow(const Store& store, Decimal credit, Decimal debit, const QString& field)
{
    const LedgerTotalUnits totals = lockLedger(store);
    const Decimal receipts = sum(Decimal::fromUnits(totals.receipts), credit, field);
    const Decimal payments = sum(Decimal::fromUnits(totals.payments), debit, field);
    return storedValue(balanceOf(receipts, payments, field), field);
}

} // namespace zelvor
