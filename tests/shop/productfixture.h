/*
 * Gives the product tests their expected messages, a small catalogue and a reader for comparing
 * the stored rows. stockCatalogue fills companymaster and productmaster, and products reads back
 * five columns of the latter.
 */
#pragma once

#include "shop/masters/productmaster.h"
#include "support/testdb.h"

namespace zelvor::test {

inline const QString kProductSaved = QStringLiteral("Saved successfully");
inline const QString kProductUpdated = QStringLiteral("product updated successfully");
inline const QString kProductNameUsed =
    QStringLiteral("Product already exist and assign to other product please choose another");
inline const QString kItemCodeUsed =
    QStringLiteral("Item Code already exist and assign to other product please choose another");

inline QStringList products(const TestDb& db)
{
    // Sorting by rowid gives one order over all rows, where psrno alone would tie: SOAP and TEA
    // both have number 1.
    return db.rows(QStringLiteral("select cmpid, psrno, prodname, model, rate from productmaster order by rowid"));
}

// Two makers and three products, the second maker's product numbered like the first's.
inline void stockCatalogue(const TestDb& db)
{
    db.exec(QStringLiteral("insert into companymaster (cmpid, companyname) values ('HUL', 'HINDUSTAN'), ('ITC', 'INDIA TOBACCO')"));
    // A product is identified by cmpid and psrno together; number 1 alone matches a product of HUL
    // and one of ITC.
    db.exec(QStringLiteral(
        "insert into productmaster (cmpid, mfgname, psrno, prodname, shortname, model, mrp, wr, rate, boxno) values "
        "('HUL', 'HINDUSTAN', 1, 'SOAP', 'SP', 'M1', '12', '10', '11', 'B1'), "
        "('HUL', 'HINDUSTAN', 2, 'SODA', 'SD', 'M2', '20', '18', '19', 'B2'), "
        "('ITC', 'INDIA TOBACCO', 1, 'TEA', 'T', 'M3', '30', '28', '29', 'B3')"));
}

} // namespace zelvor::test
