/*
 * Builds the receipt lists and stores new receipts. The functions for one account only compose a
 * statement and its values, which readReceiptList runs and totals; the whole table is described as
 * a paged query instead. addReceipt checks its input, then in one transaction takes the balance,
 * inserts the ledger row, reads the account's receipts again and adds a journal entry. Its
 * messages are put together afterwards, from the number the row really got.
 */
#include "shop/accounts/receipts.h"

#include "shop/values/dates.h"
#include "shop/accounts/ledgerbalance.h"
#include "shop/values/numbers.h"
#include "shop/values/textrows.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/ledger.h"
#include "store/store.h"


namespace zelvor {

namespace {

const QString kReceiptType = QStringLiteral("Receipt");

} // namespace

PagedQuery allReceiptTableRows(const Store& store)
{
    // The row key is the only paging key: pagedRows reads it after the shown columns to know where
    // the next page starts.
    return {QStringLiteral("*"), QStringLiteral("from receipt"), {}, {store.rowKey(QStringLiteral("receipt"))}};
}

ReceiptSource receiptTableRowsOf(const QString& account)
{
    // The alias Amount matters: receiptListFrom finds the column to total by that name, and
    // without it the total stays 0.
    return {QStringLiteral("select refno as receipt, dat as Date1, ac as Name_of_Account, amt as Amount "
                           "from receipt where accnm = ?"),
            {account}};
}

ReceiptSource ledgerReceiptsOf(const Store& store, const QString& account)
{
    return {QStringLiteral("select refno, dat as Date1, ac as Name_of_Account, credit as Amount "
                           "from ledger where accnm = ? and type = 'receipt' order by %1")
                .arg(store.rowKey(QStringLiteral("ledger"))),
            {account}};
}

namespace {

// Expects a query that has not been stepped yet and reads it to its end. An amount that cannot be
// read counts as zero while its row is still listed, so 10, an unreadable one and 5 total 15.
ReceiptList receiptListFrom(QSqlQuery& query)
{
    ReceiptList list;
    list.rows.headers = columnNames(query);
    const bool hasAmount = list.rows.headers.contains(QStringLiteral("Amount"));
    while (query.next()) {
        list.rows.rows << rowTexts(query);
        if (hasAmount)
            list.total = sum(list.total, storedDecimal(query.value(QStringLiteral("Amount"))).value_or(Decimal()),
                             QStringLiteral("Amount"));
    }
    return list;
}

} // namespace

ReceiptList readReceiptList(const Store& store, const ReceiptSource& source)
{
    QSqlQuery query = store.query(source.statement, source.values);
    return receiptListFrom(query);
}

qint64 nextReceiptNumber(const Store& store)
{
    return nextLedgerRefno(store, QStringLiteral("receipt"));
}

ReceiptAdded addReceipt(const Store& store, const DateFormat& dates, const ReceiptEntry& entry)
{
    // The number and the amount are both checked before the transaction opens, so bad input stops
    // the receipt before the ledger is held.
    const qint64 refno = requireWholeNumber(entry.receiptNo, QStringLiteral("Receipt No"));
    const QString amountField = QStringLiteral("Amount");
    const Decimal amount = requireDecimal(entry.amount, amountField);

    const QString today = dates.today();
    const ReceiptSource listed = ledgerReceiptsOf(store, entry.account);
    ReceiptAdded added;
    // A number another entry (another counter, say) already has moves to the next free one.
    const LedgerRowBooked booked = inTransaction(store, [&] {
        // Must run before the insert, which stores this figure. Receipts 100, payments 30 and an
        // amount of 50 give 120.
        const double balance = balanceWithRow(store, amount, Decimal(), amountField);
        const LedgerRowStatement insert = ledgerRowStatement({.type = kReceiptType,
                                                              .wanted = refno,
                                                              .date = today,
                                                              .dateKey = dates.key(today),
                                                              .account = entry.nameOfAccount,
                                                              .accountName = entry.account,
                                                              .debit = QVariant(),
                                                              .credit = storedValue(amount, amountField),
                                                              .balance = balance});
        // The account's receipts, this one among them, are read with the row's own statement.
        std::vector<QSqlQuery> written = store.queries({{insert.sql, insert.values}, {listed.statement, listed.values}});
        // The results come in the order of the statements: first the insert's own row, then the
        // list. If the insert gives no row, an empty record is passed on.
        const LedgerRowBooked row = ledgerRowBooked(written[0].next() ? written[0].record() : QSqlRecord());
        added.accountReceipts = receiptListFrom(written[1]);
        // Written inside the transaction, so the receipt and its journal entry are kept or dropped
        // together, and under the number booked, not the one asked for.
        appendJournal(store, {QStringLiteral("receipt"), QStringLiteral("receipt %1").arg(row.refno), {},
                              {{"account", entry.account}, {"amount", amount.text()}}});
        return row;
    });

    // Asking for 7 and being booked as 9 adds this notice.
    if (booked.refno != refno)
        added.outcome << QStringLiteral("Receipt No %1 was already taken; the receipt was booked as No %2").arg(refno).arg(booked.refno);
    added.outcome << QStringLiteral("balance counted");
    added.outcome.inform(QStringLiteral("Item Added successfully"));
    added.nextReceiptNo = booked.nextRefno;
    return added;
}

} // namespace zelvor
