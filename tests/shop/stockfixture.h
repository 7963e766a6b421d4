#pragma once

#include "support/testdb.h"

namespace zelvor::test {

// SOAP of ACME has two stock rows, at two rates; SODA of BETA one; TEA none. A second company
// holds a stock row under SOAP's name and item code.
inline void addStockFixture(const TestDb& db)
{
    db.exec(QStringLiteral("INSERT INTO companymaster (companyname, cmpid) VALUES ('ACME', 'A1'), ('BETA', 'B1')"));
    db.exec(QStringLiteral("INSERT INTO productmaster (cmpid, psrno, prodname, model) VALUES "
                           "('A1', 1, 'SOAP', 'S-1'), ('B1', 7, 'SODA', 'D-7'), ('A1', 2, 'TEA', 'T-2')"));
    db.exec(QStringLiteral("INSERT INTO stock (cmpid, psrno, prodname, model, totqty, rate, usedqty, stk) VALUES "
                           "('A1', 1, 'SOAP', 'S-1', 10, 5, NULL, 10), "
                           "('A1', 1, 'SOAP', 'S-1', 8, 6.5, 3, 5), "
                           "('B1', 7, 'SODA', 'D-7', 20, 2, 4, 16), "
                           "('B1', 9, 'SOAP', 'S-1', 1.25, 5, 0, 1.25)"));
}

} // namespace zelvor::test
