#pragma once

#include <QString>
#include <QStringList>

namespace zelvor {

class Store;

// A server's tables made ready for a whole shop's rows at once (the tables a copy stores into),
// inside the caller's transaction, all of it undone with that transaction when the copy fails. The
// tables that are emptied anew are locked against every other counter first, so that what is found
// in them stays so until the commit.
class BulkLoad {
public:
    BulkLoad(const Store& to, const QStringList& tables);

    // Emptied anew in this transaction, so that their rows can be stored already frozen: no later
    // pass of the server's upkeep has to rewrite every page to mark them. A table whose rows may
    // never be taken away keeps its rows and is stored into as usual.
    void emptyForFrozenRows();
    bool storesFrozen(const QString& table) const { return m_emptied.contains(table); }
    // The indexes and keys of the tables taken away, to be built once from the stored rows
    // (sorted, not grown a row at a time) by rebuildIndexes, as they were; a unique one refuses
    // rows that break it there.
    void setIndexesAside();
    void rebuildIndexes();

private:
    const Store& m_to;
    QStringList m_tables;
    QStringList m_emptied;
    // How each index set aside is made again.
    QStringList m_making;
};

} // namespace zelvor
