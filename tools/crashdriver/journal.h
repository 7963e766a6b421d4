#pragma once

#include "shop/vouchers/posting.h"

#include <QString>
#include <QVector>

namespace zelvor::crash {

// One action of the crash driver, with every value it was given, so that a check can tell
// what the database must hold once it has committed.
struct CrashAction {
    enum class Kind { Post, Cancel, Settle, Discount, Receipt, Company, Party, PartyUpdate, PartyDelete };

    Kind kind = Kind::Post;
    // "S" for a sales invoice, "P" for a purchase voucher (posting, cancelling, settling).
    QString voucher;
    // A posting's line; a cancellation or settlement uses its number and type only.
    LineFields line;
    // A receipt: its number, account and amount.
    QString receiptNo;
    QString account;
    QString amount;
    // A discount's percentage as typed.
    QString percent;
    // A master row: a company's code and name, a party's ID, name and city.
    QString id;
    QString name;
    QString city;
};

// A journal entry: the action announced before it ran, and whether its commit was recorded.
struct JournalEntry {
    int number = 0;
    CrashAction action;
    bool done = false;
};

// Appends to the journal file, forcing every record to the disk before it returns, so that a
// record outlives a kill that follows it.
class JournalWriter {
public:
    explicit JournalWriter(const QString& path);
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Before the action: what it is about to do.
    void intent(int number, const CrashAction& action);
    // After its commit.
    void done(int number);

private:
    void append(const QString& record);

    int m_fd = -1;
};

// Every entry of the journal, in order; a missing file is an empty journal.
QVector<JournalEntry> readJournal(const QString& path);

} // namespace zelvor::crash
