#pragma once

#include "support/testdb.h"

namespace zelvor::test {

// Parties for the type-ahead, receipts of two accounts in the receipt table and in the ledger.
inline void addReceiptFixture(const TestDb& db)
{
    db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'Ram Traders'), (2, 'Rakesh'), (3, 'Cash')"));
    db.exec(QStringLiteral("INSERT INTO receipt (refno, dat, ac, amt, accnm) VALUES "
                           "(11, '01/02/2014', 'Ram Traders', 40, 'Cash'), (12, '01/03/2014', 'Rakesh', 60, 'Bank')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, dat, ac, credit, accnm, type) VALUES "
                           "(1, '01/02/2014', 'Ram Traders', 100.5, 'Cash', 'Receipt'), "
                           "(2, '01/03/2014', 'Rakesh', 200, 'Bank', 'Receipt')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, dat, ac, debit, type) VALUES (1, '01/04/2014', 'Cash', 70, 'payment')"));
}

} // namespace zelvor::test
