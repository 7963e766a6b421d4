#pragma once

#include "shop/masters/productmaster.h"
#include "store/batchinsert.h"
#include "store/jsontext.h"

#include <QSemaphore>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace zelvor {

class JournalAppender;
class JournalChain;

// The columns of a products file, in the order of its template.
extern const QStringList kProductColumns;

// Held by every action that adds a product or gives one a new name or item code, until its
// transaction ends: two counters cannot both find a name free and then both take it.
void holdProductNames(const Store& store);

// A product row made ready for storing: its columns and the journal row that records it (none in
// a trial or after a refusal), or why it is refused, or what else its making threw.
struct ReadyProduct {
    QVariantList row;
    QVariantList journalRow;
    std::optional<QString> refusal;
    std::exception_ptr fault;
};

// Adds the rows of a products file (each kProductColumns' texts) inside the transaction open on
// store, each checked as saveProduct checks one, against the master and the rows before it. What
// the rows bring is looked up in the master at the start, all of a kind by one statement. The
// checks, the rows' columns and their journal rows are then made on a thread of their own while
// this one stores the rows made so far: the engine's work and the rest go on side by side.
class ProductImport {
public:
    ProductImport(const Store& store, const QVector<QStringList>& rows, bool write);
    ~ProductImport();
    ProductImport(const ProductImport&) = delete;
    ProductImport& operator=(const ProductImport&) = delete;

    // The next row in the file's order: UserError when it is refused, with nothing written for
    // it; otherwise stored, with write and no row refused so far.
    void addNext();
    // Sends the rows still waiting to the database.
    void finish();

private:
    // The thread's work: each row checked and made, in order, until all are or stop is set.
    void makeRows();
    ReadyProduct made(const QStringList& values, bool refusedBefore);
    qint64 checked(const ProductFields& fields);

    const Store& m_store;
    const QVector<QStringList> m_rows;
    const bool m_write;
    BulkWork m_bulk;
    JsonObjectWriter m_figures;
    QSet<QString> m_storedNames;
    QSet<QString> m_storedCodes;
    QSet<QString> m_storedSerials;
    QSet<QString> m_addedNames;
    QSet<QString> m_addedCodes;
    QSet<QString> m_addedSerials;
    std::unique_ptr<BatchInsert> m_products;
    std::unique_ptr<JournalAppender> m_journal;
    std::unique_ptr<JournalChain> m_chain;
    std::vector<ReadyProduct> m_ready;
    QSemaphore m_madeRows;
    std::atomic<bool> m_stop{false};
    std::unique_ptr<QThread> m_maker;
    qsizetype m_next = 0;
    bool m_refused = false;
};

} // namespace zelvor
