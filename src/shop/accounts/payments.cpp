#include "shop/accounts/payments.h"

#include "shop/accounts/ledgerbalance.h"
#include "store/ledger.h"
#include "store/store.h"

namespace zelvor {

void bookPayment(const Store& store, const Payment& payment, const QString& field)
{
    requireLedgerRoom(store, Decimal(), payment.debit, field);
    const qint64 refno = nextLedgerRefno(store, QStringLiteral("payment"));
    store.exec(QStringLiteral("insert into ledger (refno, dat, datkey, ac, debit, type) values (?, ?, ?, ?, ?, 'payment')"),
               {refno, payment.date, payment.dateKey, payment.party, storedValue(payment.debit, field)});
    store.exec(QStringLiteral("update ledger set balance=? where refno=? and type='payment'"),
               {storedValue(ledgerBalance(store), field), refno});
}

} // namespace zelvor
