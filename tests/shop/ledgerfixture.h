/*
 * Inserts two parties and eight ledger rows for tests that pick rows by account and date, the
 * dates being stored as text.
 */
#pragma once

#include "support/testdb.h"

namespace zelvor::test {

// Ram's rows around January 2014, one of another account, and two dates the pattern cannot read.
inline void addLedgerFixture(const TestDb& db)
{
    db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'Ram'), (2, 'Sita')"));
    // The balance runs through all rows whatever the account: 30 less 5.5 is 24.5, then 7 more is
    // 31.5. Reference number 1 belongs to both a receipt and a payment, and one account name is in
    // lower case.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, dat, ac, credit, debit, type, balance) VALUES "
                           "(1, '01/15/2013', 'Ram', 10, NULL, 'Receipt', 10), "
                           "(2, '01/01/2014', 'Ram', 20, NULL, 'Receipt', 30), "
                           "(1, '01/15/2014', 'Ram', NULL, 5.5, 'payment', 24.5), "
                           "(3, '01/15/2014', 'Sita', 7, NULL, 'Receipt', 31.5), "
                           "(4, '01/31/2014', 'ram', 1, NULL, 'Receipt', 32.5), "
                           "(5, '02/01/2014', 'Ram', 2, NULL, 'Receipt', 34.5), "
                           "(6, '2014-01-20', 'Ram', 3, NULL, 'Receipt', 37.5), "
                           "(7, '', 'Ram', 4, NULL, 'Receipt', 41.5)"));
}

} // namespace zelvor::test
