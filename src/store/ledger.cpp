#include "store/ledger.h"

#include "core/errors.h"
#include "store/store.h"


namespace zelvor {

LedgerTotalUnits ledgerTotalUnits(const Store& store)
{
    // The two totals are kept in step with the ledger's rows by the database itself.
    QSqlQuery totals = store.query(QStringLiteral("SELECT receiptunits, paymentunits FROM ledgertotals"));
    if (!totals.next())
        return {};
    return {totals.value(QStringLiteral("receiptunits")).toLongLong(), totals.value(QStringLiteral("paymentunits")).toLongLong()};
}

qint64 nextLedgerRefno(const Store& store, const QString& type)
{
    // Inside an action's transaction, counters number a kind of row one at a time.
    store.lock(QStringLiteral("ledger ") + type);
    return store.scalar(QStringLiteral("select max(refno) as refno from ledger where type=?"), {type}).toLongLong() + 1;
}

qint64 ledgerRefnoFree(const Store& store, const QString& type, qint64 wanted)
{
    store.lock(QStringLiteral("ledger ") + type);
    const bool taken = store.scalar(QStringLiteral("select count(*) from ledger where type=? and refno=?"), {type, wanted}).toInt() > 0;
    return taken ? nextLedgerRefno(store, type) : wanted;
}

} // namespace zelvor
