#pragma once

#include "store/store.h"

#include <QStringList>
#include <QVariantList>
#include <optional>

namespace zelvor {

// While it lives, the engine keeps more of the database in memory, and a commit on the file leaves
// its pages for a fold beside the work that follows: for work on many rows at once, made outside
// its transaction so that its end follows the commit.
class BulkWork {
public:
    explicit BulkWork(const Store& store);
    ~BulkWork();
    BulkWork(const BulkWork&) = delete;
    BulkWork& operator=(const BulkWork&) = delete;

private:
    const Store& m_store;
    QStringList m_restores; // the statements that set the settings back
};

// Rows stored in bulk into one table inside the transaction open on the store: many rows to a
// statement, the statement prepared once, so that a server is sent few of them.
class BatchInsert {
public:
    BatchInsert(const Store& store, const QString& table, const QStringList& columns);

    // The row's values in the order of the columns; sent with the rows after it, or by flush.
    void add(const QVariantList& row);
    // Sends the rows still waiting.
    void flush();

private:
    QString statement(int rows) const;

    const Store& m_store;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    std::optional<RepeatedStatement> m_fullBatch;
    QVariantList m_waiting;
    int m_rowsWaiting = 0;
};

} // namespace zelvor
