#pragma once

#include "core/outcome.h"
#include "shop/values/decimal.h"

#include <optional>

namespace zelvor {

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

// Changes the product with the fields' company code and serial number, and renames its stock row
// with it; refused without writing when no product has that key, or another product already has
// the name or the item code.
Outcome updateProduct(const Store& store, const ProductFields& fields);

} // namespace zelvor
