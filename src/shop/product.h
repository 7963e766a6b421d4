#pragma once

#include "shop/decimal.h"
#include "shop/outcome.h"

#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

namespace zelvor {

class BatchInsert;
class JournalAppender;
class Store;

// A figure box of a product: none while it is empty.
using ProductFigure = std::optional<Decimal>;

// A product as the Product Master shows it. mfgName is the maker's name; psrno the serial number's text.
struct ProductFields {
    QString cmpid;
    QString mfgName;
    QString psrno;
    QString prodname;
    QString shortName;
    QString model;
    ProductFigure mrp;
    ProductFigure wr;
    ProductFigure rate;
    QString boxno;
};

// What a refusal of a product names or says.
extern const QString kProductSerialField;
extern const QString kProductNameTaken;
extern const QString kProductCodeTaken;
// The captions of the figure boxes, as refusals name them.
extern const QString kMrpField;
extern const QString kWholesaleRateField;
extern const QString kSalesRateField;

// A figure box's text as it enters the shop: none when it is empty, blanks aside; otherwise the
// whole text, blanks skipped, must be one figure of the shop. InputError naming the field
// otherwise ("Sales Rate must be a number", "MRP has too many decimals", "… is too large").
ProductFigure productFigure(const QString& text, const QString& field);
// The figure as its box shows it and its column stores it: the shortest form, empty for none.
QString productFigureText(const ProductFigure& figure);

// What the journal names a product by.
QString productJournalKey(const QString& cmpid, qint64 psrno);

// The serial number a company's next product gets: one more than its highest, 1 for its first.
qint64 nextProductSerial(const Store& store, const QString& cmpid);

// The product of this exact name with its maker's name, null columns read as the screen shows them;
// none when no product has the name.
std::optional<ProductFields> findProduct(const Store& store, const QString& prodname);

// Adds a product; refused without writing when the serial number is no whole number, or the
// name, the item code or the company's serial number is already stored.
Outcome saveProduct(const Store& store, const ProductFields& fields);

// What no two products may share: the name, the item code, and the company's serial number.
struct ProductKeys {
    QString prodname;
    QString model;
    QString cmpid;
    QString psrno;
};

// Adds products one after another inside the transaction open on store, each checked as
// saveProduct checks one, against the master and the products added before it. What the
// products bring is looked up in the master at the start, many to a statement, so that a long
// file costs few statements.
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

// Changes the product with the fields' company code and serial number, and renames its stock row
// with it; refused without writing when no product has that key, or another product already has
// the name or the item code.
Outcome updateProduct(const Store& store, const ProductFields& fields);

} // namespace zelvor
