#pragma once

#include "shop/masters/productmaster.h"
#include "store/batchinsert.h"
#include "store/jsontext.h"

#include <QSet>
#include <QStringList>
#include <QVector>
#include <memory>

namespace zelvor {

class JournalAppender;

// What no two products may share: the name, the item code, and the company's serial number.
struct ProductKeys {
    QString prodname;
    QString model;
    QString cmpid;
    QString psrno;
};

// Held by every action that adds a product or gives one a new name or item code, until its
// transaction ends: two counters cannot both find a name free and then both take it.
void holdProductNames(const Store& store);

// Adds products one after another inside the transaction open on store, each checked as
// saveProduct checks one, against the master and the products added before it. What the
// products bring is looked up in the master at the start, all of a kind by one statement, so that
// a long file costs few statements.
class ProductImport {
public:
    ProductImport(const Store& store, const QVector<ProductKeys>& products);
    ~ProductImport();
    ProductImport(const ProductImport&) = delete;
    ProductImport& operator=(const ProductImport&) = delete;

    // Checks the product and, with write and no product refused so far, adds it; a refused
    // one throws UserError with nothing written for it.
    void add(const ProductFields& fields, bool write);
    // Sends the products still waiting to the database.
    void finish();

private:
    const Store& m_store;
    BulkWork m_bulk;
    JsonObjectWriter m_figures;
    QSet<QString> m_storedNames;
    QSet<QString> m_storedCodes;
    QSet<QString> m_storedSerials;
    QSet<QString> m_addedNames;
    QSet<QString> m_addedCodes;
    QSet<QString> m_addedSerials;
    bool m_refused = false;
    std::unique_ptr<BatchInsert> m_rows;
    std::unique_ptr<JournalAppender> m_journal;
};

} // namespace zelvor
