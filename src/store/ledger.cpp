#include "store/ledger.h"

#include "store/errors.h"
#include "store/store.h"

#include <cmath>

namespace zelvor {

double ledgerBalance(const Store& store)
{
    // The two totals are kept in step with the ledger's rows by the database itself.
    QSqlQuery totals = store.query(QStringLiteral("SELECT receipts, payments FROM ledgertotals"));
    if (!totals.next())
        return 0;
    return std::abs(totals.value(QStringLiteral("receipts")).toDouble() - totals.value(QStringLiteral("payments")).toDouble());
}

void requireLedgerRoom(const Store& store, double credit, double debit, const QString& field)
{
    QSqlQuery totals = store.query(QStringLiteral("SELECT receipts, payments FROM ledgertotals"));
    const double receipts = (totals.next() ? totals.value(QStringLiteral("receipts")).toDouble() : 0) + credit;
    const double payments = totals.value(QStringLiteral("payments")).toDouble() + debit;
    if (!std::isfinite(receipts) || !std::isfinite(payments) || !std::isfinite(receipts - payments))
        throw tooLarge(field);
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
