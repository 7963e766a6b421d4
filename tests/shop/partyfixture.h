/*
 * Gives the party tests their expected messages, a seeded supplier table and a reader that turns
 * its rows into text. storeParties fills the table, and parties reads it back in ID order.
 */
#pragma once

#include "shop/masters/partymaster.h"
#include "support/testdb.h"

namespace zelvor::test {

inline const QString kPartyAdded = QStringLiteral("party added successfully");
inline const QString kPartyUpdated = QStringLiteral("party updated successfully");
inline const QString kPartyDeleted = QStringLiteral("Supplier deleted");

inline QStringList parties(const TestDb& db)
{
    return db.rows(QStringLiteral(
        "select ID, suppname, shortname, address, city, phone, mobile, pin, cbso, acctype from suppliermaster order by ID"));
}

// This is the second row storeParties inserts, in the column order parties selects, so a change to
// either must be repeated here.
inline const QString kRama = QStringLiteral("2|RAMA STORES|RS|MAIN RD|SALEM|0427-1111|98400|636001|C|Asset");

// Three parties, IDs 1, 2 and 5; RAMA STORES has phone 0427-1111 and mobile 98400.
inline void storeParties(const TestDb& db)
{
    // RAVI has a value for ID and suppname alone, which covers NULL in the other columns.
    db.exec(QStringLiteral(
        "insert into suppliermaster (ID, suppname, shortname, address, city, phone, mobile, pin, cbso, acctype) values "
        "(1, 'KANNAN', 'K', 'A', 'B', 'P1', 'M1', '1', 'S', 'Asset'), "
        "(2, 'RAMA STORES', 'RS', 'MAIN RD', 'SALEM', '0427-1111', '98400', '636001', 'C', 'Asset'), "
        "(5, 'RAVI', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
}

} // namespace zelvor::test
