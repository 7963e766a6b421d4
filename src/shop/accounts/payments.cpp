/*
 * Books a payment by working out the balance its row will leave and then queueing the insert that
 * carries it. The caller must have a transaction open, because balanceWithRow holds the ledger
 * until the row is written.
 */
#include "shop/accounts/payments.h"

#include "shop/accounts/ledgerbalance.h"
#include "store/ledger.h"
#include "store/store.h"

namespace zelvor {

void bookPayment(const Store& store, const Payment& payment, const QString& field)
{
    // Comes before the insert is built, so a throw here leaves nothing queued. With no credit only
    // the payments grow: receipts 100, payments 30 and a debit of 20 leave 50.
    const double balance = balanceWithRow(store, Decimal(), payment.debit, field);
    // Its number is not read back: the row goes with the action's next statement.
    const LedgerRowStatement insert = ledgerRowStatement({.type = QStringLiteral("payment"),
                                                          .wanted = std::nullopt,
                                                          .date = payment.date,
                                                          .dateKey = payment.dateKey,
                                                          .account = payment.party,
                                                          .accountName = QVariant(),
                                                          .debit = storedValue(payment.debit, field),
                                                          .credit = QVariant(),
                                                          .balance = balance});
    store.queue(insert.sql, insert.values);
}

} // namespace zelvor
