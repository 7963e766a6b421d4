#include "store/ledger.h"

#include "store/store.h"

#include <cmath>

namespace zelvor {

double ledgerBalance(const Store& store)
{
    const double receipts =
        store.scalar(QStringLiteral("select sum(credit) as credit from ledger where type='receipt'")).toDouble();
    const double payments =
        store.scalar(QStringLiteral("select sum(debit) as debit from ledger where type='payment'")).toDouble();
    return std::abs(receipts - payments);
}

qint64 nextLedgerRefno(const Store& store, const QString& type)
{
    return store.scalar(QStringLiteral("select max(refno) as refno from ledger where type=?"), {type}).toLongLong() + 1;
}

} // namespace zelvor
