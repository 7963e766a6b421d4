#pragma once

#include "support/testdb.h"

#include <QDate>

namespace zelvor::test {

inline const QDate kTradeDay(2026, 3, 14);

// A day worked out by hand (03/14/2026):
//   cash sales   100 and 225.45 (250.5 less 10 %)                  2   325.45
//   credit sales 400, and 60 whose date has no key                 2   460
//   receipts     70 and 30.25 (a payment and another day's aside)  2   100.25
//   purchases    80 in cash, 1000 on credit                        2   1080
//   cancelled    a cash sale of 03/10 (45, handed back), one of the day (20), a purchase (33)
//                                                                   3   98
//   cash expected 325.45 + 100.25 - 80 - 45 = 300.7
inline void dayOfTrade(const TestDb& db)
{
    db.exec(QStringLiteral(
        "insert into salesmain (invoice, dat, datkey, party, trans, netamt, dis, disamt, gd) values "
        "(1, '03/14/2026', 20260314, 'CASH', 'C', 100, null, null, null), "
        "(2, '03/14/2026', 20260314, 'CASH', 'C', 250.5, '10', 25.05, 225.45), "
        "(1, '03/14/2026', 20260314, 'RAVI', 'D', 400, null, null, null), "
        "(3, '03/13/2026', 20260313, 'CASH', 'C', 999, null, null, null), "
        "(2, '03/14/2026', null, 'RAVI', 'D', 60, null, null, null)"));
    db.exec(QStringLiteral("insert into ledger (refno, dat, datkey, ac, credit, debit, accnm, type) values "
                           "(1, '03/14/2026', 20260314, 'RAVI', 70, null, 'Cash', 'Receipt'), "
                           "(2, '03/14/2026', 20260314, 'ASHA', 30.25, null, 'Cash', 'Receipt'), "
                           "(1, '03/14/2026', 20260314, 'RAVI', null, 400, null, 'payment'), "
                           "(3, '03/13/2026', 20260313, 'RAVI', 500, null, 'Cash', 'Receipt')"));
    db.exec(QStringLiteral("insert into purchasemain (pono, dat, datkey, party, trans, netamt) values "
                           "(1, '03/14/2026', 20260314, 'ACME', 'C', 80), "
                           "(2, '03/14/2026', 20260314, 'ACME', 'D', 1000), "
                           "(3, '03/15/2026', 20260315, 'ACME', 'C', 50)"));
    db.exec(QStringLiteral("insert into cancelled (dat, datkey, book, trans, number, voucherdat, amount) values "
                           "('03/14/2026', 20260314, 'salesmain', 'C', '7', '03/10/2026', 45), "
                           "('03/14/2026', 20260314, 'salesmain', 'C', '8', '03/14/2026', 20), "
                           "('03/14/2026', 20260314, 'purchasemain', 'C', '4', '03/12/2026', 33), "
                           "('03/15/2026', 20260315, 'salesmain', 'C', '9', '03/10/2026', 12)"));
}

} // namespace zelvor::test
