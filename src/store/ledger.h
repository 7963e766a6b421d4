#pragma once

#include <QString>
#include <QSqlRecord>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace zelvor {

class Store;

// The ledger's two totals in whole units: the credit of its receipt rows, the debit of its payment rows.
struct LedgerTotalUnits {
    qint64 receipts = 0;
    qint64 payments = 0;
};
LedgerTotalUnits ledgerTotalUnits(const Store& store);

// The same totals, read first inside the transaction that writes a ledger row, with the ledger
// held until that transaction ends. Every write of the ledger changes the totals' one row, so on a
// server counters write the ledger one at a time, and what is read after this (the totals, the
// kind's highest number) is what the counter before left. The journal chain's end is held in the
// same go (holdJournalEnd), for the row that records the write.
LedgerTotalUnits lockLedger(const Store& store);

// The next reference number of one kind of ledger row ("payment" or "receipt") as it stands now,
// for a screen to propose; the two kinds are numbered separately, so a payment and a receipt can
// share a number.
qint64 nextLedgerRefno(const Store& store, const QString& type);

// A ledger row as a receipt or a payment writes it; a null figure stays empty.
struct LedgerRow {
    QString type;
    // The number asked for; without one, or when a row of the kind already has it, the next one.
    std::optional<qint64> wanted;
    QString date;
    QVariant dateKey;
    QString account;
    QVariant accountName;
    QVariant debit;
    QVariant credit;
    double balance = 0;
};

struct LedgerRowBooked {
    qint64 refno = 0;
    // The kind's next number once this row is stored.
    qint64 nextRefno = 1;
};

// The statement that stores the row, numbered, and what it gives back: after lockLedger, in the
// same transaction, whose unique number refuses a row that another writer stored without the
// lock. Queued, or run with others.
struct LedgerRowStatement {
    QString sql;
    QVariantList values;
};
LedgerRowStatement ledgerRowStatement(const LedgerRow& row);
LedgerRowBooked ledgerRowBooked(const QSqlRecord& booked);

} // namespace zelvor
