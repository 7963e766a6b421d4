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

// A product row made ready for storing: its columns and the journal row that records it, or
// nothing when it cannot be made (its check then refuses it), or what else its making threw.
struct ReadyProduct {
    QVariantList row;
    QVariantList journalRow;
    std::exception_ptr fault;
};

// A row's check: why it is refused, if it is, or what else the check threw.
struct ProductCheck {
    std::optional<QString> refusal;
    std::exception_ptr fault;
};

// A row refused, by its place among the rows given.
struct RowRefusal {
    qsizetype row = 0;
    QString reason;
};

// Adds the rows of a products file (each kProductColumns' texts) inside the transaction open on
// store, each checked as saveProduct checks one, against the master and the rows before it.
// What the rows bring is looked up in the master all of a kind by one statement. A long file's
// rows are checked on a thread of their own, and with write made (their columns and journal
// rows) on another, while this one stores them: on the file its look-ups too run beside the
// storing, on a connection of their own that reads the master as the transaction found it, so
// the rows are stored before their checks end, and a refusal undoes them with the transaction;
// and they are stored, and journalled, in the order of company and serial number.
class ProductImport {
public:
    ProductImport(const Store& store, const QVector<QStringList>& rows, bool write);
    ~ProductImport();
    ProductImport(const ProductImport&) = delete;
    ProductImport& operator=(const ProductImport&) = delete;

    // The next row in the file's order, stored with write unless a row before could not be. It
    // waits for the row's check, and a refusal throws UserError, unless the checks run beside the
    // storing (on the file): the row is then stored at once, and a refusal is told by finish.
    void addNext();
    // Waits for every row's check; with send and no row refused, sends the rows still waiting.
    // The refusals addNext did not throw.
    QVector<RowRefusal> finish(bool send);

private:
    void startThreads();
    // Waits for the row's check; UserError when it refuses the row.
    void tellCheck(qsizetype row);
    void lookUp(const Store& store);
    void checkRows();
    void makeRows();
    std::vector<qsizetype> storingOrder() const;
    ReadyProduct made(const QStringList& values);
    qint64 checked(const ProductFields& fields);

    const Store& m_store;
    const QVector<QStringList> m_rows;
    const bool m_write;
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
    std::vector<ProductCheck> m_checks;
    QSemaphore m_madeRows;
    QSemaphore m_checkedRows;
    std::atomic<bool> m_stop{false};
    std::unique_ptr<QThread> m_maker;
    std::unique_ptr<QThread> m_checker;
    qsizetype m_next = 0;
    bool m_checksBeside = false; // rows are stored before their checks end
    qsizetype m_checksTold = 0;
    qsizetype m_madeTaken = 0;
    bool m_storing = true;
    std::exception_ptr m_lookupFault;
    std::exception_ptr m_storeFault; // a refusal of the engine's that no check explains yet
};

} // namespace zelvor
