#include "shop/accounts/ledgerbalance.h"

#include "store/ledger.h"

namespace zelvor {

namespace {

Decimal balanceOf(Decimal receipts, Decimal payments, const QString& field)
{
    return absolute(difference(receipts, payments, field));
}

} // namespace

Decimal ledgerBalance(const Store& store)
{
    const LedgerTotalUnits totals = ledgerTotalUnits(store);
    return balanceOf(Decimal::fromUnits(totals.receipts), Decimal::fromUnits(totals.payments), QStringLiteral("Balance"));
}

void requireLedgerRoom(const Store& store, Decimal credit, Decimal debit, const QString& field)
{
    const LedgerTotalUnits totals = ledgerTotalUnits(store);
    const Decimal receipts = sum(Decimal::fromUnits(totals.receipts), credit, field);
    const Decimal payments = sum(Decimal::fromUnits(totals.payments), debit, field);
    storedValue(balanceOf(receipts, payments, field), field);
}

} // namespace zelvor
