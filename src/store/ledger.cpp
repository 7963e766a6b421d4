#include "store/ledger.h"

#include "store/journal.h"
#include "store/store.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelvor {

namespace {

const QString kTotals = QStringLiteral("select receiptunits, paymentunits from ledgertotals");

// The two totals of a row that holds them; none without a row.
LedgerTotalUnits totalsFrom(const QSqlRecord& totals)
{
    if (totals.isEmpty())
        return {};
    return {totals.value(QStringLiteral("receiptunits")).toLongLong(), totals.value(QStringLiteral("paymentunits")).toLongLong()};
}

// The number a row gets, worked out by the statement that stores it: nothing can come between.
QString numberOf(const LedgerRow& row, QVariantList& values)
{
    if (!row.wanted) {
        values << row.type;
        return QStringLiteral("(select coalesce(max(refno), 0) + 1 from ledger where type = ?)");
    }
    values << row.type << *row.wanted << row.type << *row.wanted;
    return QStringLiteral("case when exists (select 1 from ledger where type = ? and refno = ?)"
                          " then (select max(refno) + 1 from ledger where type = ?) else ? end");
}

} // namespace

LedgerTotalUnits ledgerTotalUnits(const Store& store)
{
    // The two totals are kept in step with the ledger's rows by the database itself.
    return totalsFrom(store.firstRow(kTotals, {}));
}

LedgerTotalUnits lockLedger(const Store& store)
{
    // Every write of the ledger is journalled after it: the chain's end is held in the same go.
    const QSqlRecord held = store.holdRow(QStringLiteral("select t.receiptunits, t.paymentunits, e.seq, e.hash"
                                                         " from ledgertotals t cross join %1 e")
                                              .arg(journalEndRow(store)));
    if (!held.isEmpty())
        holdJournalEnd(store, held);
    return totalsFrom(held);
}

qint64 nextLedgerRefno(const Store& store, const QString& type)
{
    return store.scalar(QStringLiteral("select max(refno) as refno from ledger where type=?"), {type}).toLongLong() + 1;
}

LedgerRowStatement ledgerRowStatement(const LedgerRow& row)
{
    QVariantList values;
    const QString number = numberOf(row, values);
    values << row.date << row.dateKey << row.account << row.accountName << row.debit << row.credit << row.type
           << row.balance << row.type;
    // The kind's highest number beside the row's own, as another writer may have left a higher one.
    return {QStringLiteral("insert into ledger (refno, dat, datkey, ac, accnm, debit, credit, type, balance)"
                           " values (%1, ?, ?, ?, ?, ?, ?, ?, ?)"
                           " returning refno, (select max(refno) from ledger where type = ?) as highest")
                .arg(number),
            values};
}

LedgerRowBooked ledgerRowBooked(const QSqlRecord& booked)
{
    const qint64 refno = booked.value(QStringLiteral("refno")).toLongLong();
    return {refno, std::max(refno, booked.value(QStringLiteral("highest")).toLongLong()) + 1};
}

} // namespace zelvor
