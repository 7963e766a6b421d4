/*
 * Checks the mending of stored figures that carry the small errors of adding doubles. A shop is
 * filled with such figures in sales, purchases, stock and the ledger; one mending run must bring
 * them to their exact values and report the rows it changed. Figures that are already exact must
 * stay as they are, and a second run on the same database must do nothing.
 */
#include "shop/accounts/ledgerbalance.h"
#include "shop/upkeep/mending.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

// A shop whose figures were added up as doubles for years: tails on its lines, totals and balances.
class MendingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void driftedFiguresComeOutExact();
    void cleanShopIsLeftAlone();
    void mendedOnlyOnce();
};

namespace {

const double kDriftedTenths = 0.1 + 0.2; // 0.30000000000000004

// Writes the rows with plain SQL, so the drifted values go in exactly as given. The tables belong
// together: the headers must match their lines, the stock its quantities, and the ledger balances
// the entries before them.
void driftedShop(const TestDb& db)
{
    // Invoice C 1: three lines of 3 x 0.1, its total and its 10 % discount as doubles summed them.
    for (int line = 0; line < 3; ++line)
        db.exec(QStringLiteral("insert into sales (cmpid, psrno, invoice, prodname, party, model, qty, rate, amount, trans, "
                               "status) values ('HUL', 1, '1', 'SOAP', 'RAVI', 'S1', 3, 0.1, ?, 'C', 'u')"),
                {kDriftedTenths});
    // The exact figures are 3 x 0.3 = 0.9, a tenth of it 0.09, and 0.9 - 0.09 = 0.81 left to pay.
    db.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt, dis, disamt, gd) "
                           "values (1, '03/14/2026', 'RAVI', 'C', ?, '10', ?, ?)"),
            {0.9000000000000002, 0.09000000000000002, 0.8100000000000002});
    // A purchase whose stored total drifted away from its one line.
    db.exec(QStringLiteral("insert into purchase (cmpid, psrno, pono, prodname, party, model, qty, rate, amount, trans, "
                           "status) values ('HUL', 1, '1', 'SOAP', 'ACME', 'S1', 10, 12.35, 123.5, 'C', 'u')"));
    db.exec(QStringLiteral("insert into purchasemain (pono, dat, party, trans, netamt) values (1, '03/14/2026', 'ACME', 'C', ?)"),
            {123.50000000000001});
    // The quantities are exact, and what is in hand is off by a tail: about 0.999999999999998
    // where 10 - 9 gives 1.
    db.exec(QStringLiteral("insert into stock (cmpid, pono, psrno, prodname, model, party, totqty, rate, amt, usedqty, stk) "
                           "values ('HUL', '1', 1, 'SOAP', 'S1', 'ACME', 10, 12.35, 123.5, 9, ?)"),
            {10 - 9.000000000000002});
    // Three payments of 0.1 whose running balances drifted, and a receipt that should have cleared them.
    const double balances[] = {0.1, 0.2, kDriftedTenths};
    // The first two balances are already right, so of these three rows just the last needs
    // mending.
    for (int row = 0; row < 3; ++row)
        db.exec(QStringLiteral("insert into ledger (refno, dat, ac, debit, type, balance) values (?, '03/14/2026', 'RAVI', 0.1, "
                               "'payment', ?)"),
                {row + 1, balances[row]});
    // Both figures of the receipt are off: the credit should be 0.3, and the balance, a tiny
    // remainder, should be 0.
    db.exec(QStringLiteral("insert into ledger (refno, dat, ac, credit, accnm, type, balance) values (1, '03/14/2026', 'RAVI', "
                           "?, 'CASH', 'Receipt', ?)"),
            {kDriftedTenths, 5.551115123125783e-17});
}

} // namespace

void MendingTest::driftedFiguresComeOutExact()
{
    TestDb db;
    driftedShop(db);
    const MendedFigures mended = mendStoredFigures(db.store());

    QCOMPARE(db.rows(QStringLiteral("select amount from sales order by rowid")), QStringList({"0.3", "0.3", "0.3"}));
    QCOMPARE(db.rows(QStringLiteral("select netamt, dis, disamt, gd from salesmain")), QStringList{"0.9|10|0.09|0.81"});
    QCOMPARE(db.rows(QStringLiteral("select netamt from purchasemain")), QStringList{"123.5"});
    QCOMPARE(db.rows(QStringLiteral("select totqty, usedqty, stk from stock")), QStringList{"10|9|1"});
    QCOMPARE(db.rows(QStringLiteral("select debit, credit, balance from ledger order by rowid")),
             QStringList({"0.1|NULL|0.1", "0.1|NULL|0.2", "0.1|NULL|0.3", "NULL|0.3|0"}));
    // The overall balance is read after the mending: three payments of 0.1 against a receipt of
    // 0.3 leave nothing.
    QCOMPARE(ledgerBalance(db.store()).text(), QStringLiteral("0"));
    // Each row mended is named once: three lines, two headers, the stock row, and two ledger rows.
    QCOMPARE(mended.rows.size(), 8);
    // The report shows the old value with 17 significant digits, enough to tell it from 0.9; the
    // stored 0.9000000000000002 therefore reads 0.90000000000000024.
    QVERIFY2(mended.rows.filter(QStringLiteral("netamt 0.90000000000000024 -> 0.9")).size() == 1,
             qPrintable(mended.rows.join(QLatin1Char('\n'))));
    QVERIFY(mendedFiguresMessage(mended).contains(QLatin1String("8 rows were mended")));
}

// 2.5 x 12.35 = 30.875 has three decimals and is exact, so it must not be rounded to two. The rows
// are compared whole before and after, which also catches a change in a column the report does not
// name.
void MendingTest::cleanShopIsLeftAlone()
{
    TestDb db;
    db.exec(QStringLiteral("insert into sales (cmpid, psrno, invoice, prodname, party, model, qty, rate, amount, trans, "
                           "status) values ('HUL', 1, '1', 'SOAP', 'RAVI', 'S1', 2.5, 12.35, 30.875, 'C', 'u')"));
    db.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) values (1, '03/14/2026', 'RAVI', 'C', 30.875)"));
    const QStringList before = db.rows(QStringLiteral("select * from sales")) + db.rows(QStringLiteral("select * from salesmain"));
    QCOMPARE(mendStoredFigures(db.store()).rows, QStringList());
    QCOMPARE(db.rows(QStringLiteral("select * from sales")) + db.rows(QStringLiteral("select * from salesmain")), before);
}

// The first run has work to do, which shows that the empty second report comes from having run
// before and not from a lack of drifted figures.
void MendingTest::mendedOnlyOnce()
{
    TestDb db;
    driftedShop(db);
    QVERIFY(!mendStoredFigures(db.store()).rows.isEmpty());
    // A figure stored afterwards by some other program is not the upgrade's business.
    db.exec(QStringLiteral("update sales set amount = ?"), {kDriftedTenths});
    QCOMPARE(mendStoredFigures(db.store()).rows, QStringList());
    // The amount written after the first run still has its tail, so the second run changed nothing
    // as well as reporting nothing.
    QCOMPARE(db.rows(QStringLiteral("select amount from sales where rowid = (select min(rowid) from sales)")),
             QStringList{"0.30000000000000004"});
}

QTEST_MAIN(MendingTest)
#include "tst_mending.moc"
