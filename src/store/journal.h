#pragma once

#include "store/batchinsert.h"
#include "store/sha256.h"

#include <QJsonObject>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <optional>

namespace zelvor {

class Store;

// What one write did: the action, the voucher's or master row's key ("sales C 12", "party 7"),
// and its figures before and after (empty where there were none).
struct JournalEntry {
    QString action;
    QString key;
    QJsonObject before = {};
    QJsonObject after = {};
};

// A journal row as it is stored.
struct JournalRow {
    qint64 seq = 0;
    QString at;   // UTC, ISO 8601 with milliseconds
    QString host; // the counter
    QString user; // empty while the shop has no users
    JournalEntry entry;
    QString hash;
};

// The chain's start, before the first row.
extern const QString kJournalStart;
// The first row's action: its figures are the highest voucher number of each book and type then.
extern const QString kJournalOpening;

// Appends one row to the journal inside the transaction open on store (throws without one): who
// (the store's user, this machine's host name), when, and what. Its hash is SHA-256 over the
// previous row's hash and this row's own content, so a row changed, put in or taken out later
// breaks the chain. Counters on a server append one at a time.
void appendJournal(const Store& store, const JournalEntry& entry);

// The journal's next rows made one after another from a chain's end, without the store: each
// row's values in the journal's column order, hashed on from the row before. A chain can be
// handed to another thread, so that a long import's rows are made beside their storing.
class JournalChain {
public:
    JournalChain(qint64 seq, const QString& previous, const QString& host, const QString& user);
    JournalChain(const JournalChain&) = delete;
    JournalChain& operator=(const JournalChain&) = delete;

    // The next row of a write whose figures are already written as figuresText writes them
    // (JsonObjectWriter writes them so).
    QVariantList next(const QString& action, const QString& key, const QString& before, const QString& after);
    // Goes on after a row another chain made (next's values).
    void goOnAfter(const QVariantList& row);
    qint64 seq() const { return m_seq; }
    const QString& hash() const { return m_previous; }

private:
    const QString& now();

    qint64 m_seq;
    QString m_previous;
    QString m_host;
    QString m_user;
    qint64 m_nowMs = -1;
    QString m_now;
    Sha256 m_sha;
};

// Appends many rows as appendJournal appends one, the chain's end read once and the rows sent
// in batches: for the rows of an import.
class JournalAppender {
public:
    explicit JournalAppender(const Store& store);
    void append(const JournalEntry& entry);
    // A row whose figures are already written as figuresText writes them (JsonObjectWriter writes
    // them so): for rows by the thousand.
    void append(const QString& action, const QString& key, const QString& before, const QString& after);
    // A chain that goes on from the rows appended so far, and the storing of the rows it makes,
    // in its order, in place of append.
    std::unique_ptr<JournalChain> chainFromHere() const;
    void appendMade(const QVariantList& row);
    // Sends the rows still waiting; the transaction's commit keeps them.
    void finish();

private:
    const Store& m_store;
    std::unique_ptr<JournalChain> m_chain;
    BatchInsert m_rows;
};

// The chain's end as one row (seq, hash) for a from clause, so that a statement that locks what a
// change needs first can hold the chain's end in the same go (holdJournalEnd).
QString journalEndRow(const Store& store);
// Keeps the end such a statement read (null before the first row) as the one its transaction holds.
void holdJournalEnd(const Store& store, const QSqlRecord& row);

// The hash a row with this content carries after the row whose hash is previous.
QString journalHash(const QString& previous, const JournalRow& row);

// The journal's rows in order, those with seq above after only.
QVector<JournalRow> journalRows(const Store& store, qint64 after = 0);
// The last row stored for a key, if any.
std::optional<JournalRow> lastJournalRow(const Store& store, const QString& key);

// The first place where the chain does not hold (a row's hash, or a number missing from the
// run), said for the user; nothing when every row is as written.
std::optional<QString> journalChainFault(const Store& store);

// A stored row's columns as figures (the first row that condition finds in table); empty without one.
QJsonObject rowFigures(const Store& store, const QString& table, const QString& condition, const QVariantList& values);

// Figures as stored: compact JSON; empty text for none.
QString figuresText(const QJsonObject& figures);
QJsonObject figuresFrom(const QString& text);

} // namespace zelvor
