/*
 * Fills one shared database with the sample shop and checks by SQL that its tables agree with each
 * other: stock with purchases and sales, headers with their lines, the ledger with the credit
 * sales. Most checks select the rows that break a rule and compare the result with an empty list.
 * The refusal and failed-entry tests each work on a database of their own, because they need one
 * that starts with a single row or fails part way. Qt Test runs initTestCase before the other
 * slots, so they find the shop already filled.
 */
#include "sample/sampleshop.h"
#include "store/dberror.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using zelvor::test::TestDb;

namespace {

// Fixed instead of taken from the clock, because the week test writes out its seven dates, the
// last of which is this one.
const QDate kToday(2026, 12, 18);

// Reports a UserError by its text. QFAIL returns from this helper only, but a failure recorded
// during initTestCase makes Qt Test skip the test slots, so none of them runs on a half-filled
// shop.
void fill(const TestDb& db)
{
    try {
        fillSampleShop(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), kToday);
    } catch (const UserError& error) {
        QFAIL(qPrintable(error.text()));
    }
}

// The tables rowsInShop adds up. Rows left behind in a table that is not listed here would go
// unnoticed by the counts after a refused or failed fill.
const QStringList kShopTables = {QStringLiteral("companymaster"), QStringLiteral("productmaster"),
                                 QStringLiteral("suppliermaster"), QStringLiteral("salesmain"),
                                 QStringLiteral("sales"),          QStringLiteral("purchasemain"),
                                 QStringLiteral("purchase"),       QStringLiteral("stock"),
                                 QStringLiteral("ledger"),         QStringLiteral("receipt")};

// One total over all listed tables: 1 means just the row a test put in itself, 0 means that
// nothing stayed behind.
int rowsInShop(const TestDb& db)
{
    int rows = 0;
    for (const QString& table : kShopTables)
        rows += db.count(table);
    return rows;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which Qt Test then runs
// once per row.
class SampleShopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void holdsABelievableShop();
    void aWeekOfVouchersEndingToday();
    void stockAgreesWithThePurchasesAndSales();
    void headersAgreeWithTheirLines();
    void ledgerAgreesWithTheCreditSales();

    void refusesADatabaseThatHoldsData_data();
    void refusesADatabaseThatHoldsData();
    void aFailedEntryLeavesTheDatabaseEmpty_data();
    void aFailedEntryLeavesTheDatabaseEmpty();

private:
    TestDb m_shop; // filled once; the agreement tests only read it
};

void SampleShopTest::initTestCase()
{
    fill(m_shop);
}

void SampleShopTest::holdsABelievableShop()
{
    QVERIFY(m_shop.count(QStringLiteral("companymaster")) >= 3);
    QVERIFY(m_shop.count(QStringLiteral("productmaster")) >= 45);
    QCOMPARE(m_shop.count(QStringLiteral("suppliermaster")), 20);
    // Every product can be found by its item code and carries its rates.
    QCOMPARE(m_shop.rows(QStringLiteral("select prodname from productmaster where model='' or rate='' or mrp='' "
                                        "or wr='' or cmpid not in (select cmpid from companymaster)")),
             QStringList());
    // Each row comes back as one string with its columns joined by "|", so 45 products must give
    // "45|45". A repeated or null item code or name is not counted by count(distinct) and would
    // lower its side.
    QCOMPARE(m_shop.rows(QStringLiteral("select count(distinct model), count(distinct prodname) from productmaster")),
             QStringList(QStringLiteral("%1|%1").arg(m_shop.count(QStringLiteral("productmaster")))));
    // Products are numbered per company from 1.
    QCOMPARE(m_shop.rows(QStringLiteral("select cmpid from productmaster group by cmpid "
                                        "having min(psrno) <> 1 or max(psrno) <> count(*)")),
             QStringList());
    // With the 20 rows counted above, IDs running from 1 to 20 leave no gap as long as none
    // repeats.
    QCOMPARE(m_shop.rows(QStringLiteral("select min(ID), max(ID) from suppliermaster")), QStringList(QStringLiteral("1|20")));
}

void SampleShopTest::aWeekOfVouchersEndingToday()
{
    const QStringList days = {QStringLiteral("12/12/2026"), QStringLiteral("12/13/2026"), QStringLiteral("12/14/2026"), QStringLiteral("12/15/2026"),
                              QStringLiteral("12/16/2026"), QStringLiteral("12/17/2026"), QStringLiteral("12/18/2026")};
    // The dates are sorted as text with the month first. That equals calendar order here because
    // the week lies within one month.
    QCOMPARE(m_shop.rows(QStringLiteral("select distinct dat from salesmain order by dat")), days);
    // Each date carries its key, so the period reports find it by an index.
    QCOMPARE(m_shop.rows(QStringLiteral("select distinct datkey from salesmain order by datkey")),
             QStringList({"20261212", "20261213", "20261214", "20261215", "20261216", "20261217", "20261218"}));
    // The text given to count() follows "from" in the query, so it can carry a where clause after
    // the table name.
    for (const char* table : {"salesmain", "purchasemain", "ledger"})
        QCOMPARE(m_shop.count(QStringLiteral("%1 where datkey is null").arg(QLatin1String(table))), 0);
    // Purchases may skip days, but some must fall on the first day and none outside the week.
    const QStringList purchaseDays = m_shop.rows(QStringLiteral("select distinct dat from purchasemain"));
    QVERIFY(purchaseDays.contains(days.first()));
    for (const QString& day : purchaseDays)
        QVERIFY2(days.contains(day), qPrintable(day));
    // Both types of both kinds, with settled and open vouchers among them.
    for (const QString& table : {QStringLiteral("sales"), QStringLiteral("purchase")}) {
        // The distinct pairs must be exactly these four, so an unexpected type or status fails the
        // check just as a missing one does.
        QCOMPARE(m_shop.rows(QStringLiteral("select distinct trans, status from %1 order by trans, status").arg(table)),
                 QStringList({QStringLiteral("C|p"), QStringLiteral("C|u"), QStringLiteral("D|p"), QStringLiteral("D|u")}));
    }
    // A voucher is settled or open as a whole, and a party keeps at most one open voucher of a type.
    QCOMPARE(m_shop.rows(QStringLiteral("select invoice, trans from sales group by invoice, trans "
                                        "having count(distinct status) > 1")),
             QStringList());
    // Status 'u' marks an open voucher. Its lines share one invoice number, so the count is of
    // distinct invoices: three open lines of one invoice pass, while lines of two invoices give 2
    // and are reported.
    QCOMPARE(m_shop.rows(QStringLiteral("select party, trans from sales where status='u' group by party, trans "
                                        "having count(distinct invoice) > 1")),
             QStringList());
    // Each type is numbered from 1 without gaps.
    QCOMPARE(m_shop.rows(QStringLiteral("select trans from salesmain group by trans "
                                        "having min(invoice) <> 1 or max(invoice) <> count(*)")),
             QStringList());
}

void SampleShopTest::stockAgreesWithThePurchasesAndSales()
{
    // One stock row per product, and every product was bought.
    QCOMPARE(m_shop.count(QStringLiteral("stock")), m_shop.count(QStringLiteral("productmaster")));
    // Equal counts alone could hide one product with two stock rows and another with none; this
    // query finds the second.
    QCOMPARE(m_shop.rows(QStringLiteral("select prodname from productmaster where prodname not in "
                                        "(select prodname from stock)")),
             QStringList());
    // Recomputes each stock row from the lines: 10 bought and 4 sold must read totqty 10, usedqty
    // 4, stk 6. An unsold product may have a null usedqty, and a sum over no sales lines is null
    // too. Without coalesce the comparison would yield null, which where treats as not true, and a
    // wrong row could slip through.
    const QString disagreeing = QStringLiteral(
        "select s.prodname, s.totqty, s.usedqty, s.stk from stock s where "
        "s.totqty <> (select sum(qty) from purchase p where p.prodname=s.prodname) or "
        "coalesce(s.usedqty, 0) <> coalesce((select sum(qty) from sales l where l.prodname=s.prodname), 0) or "
        "s.stk <> s.totqty - coalesce(s.usedqty, 0) or s.stk < 0");
    QCOMPARE(m_shop.rows(disagreeing), QStringList());
    // Makes sure that the sales side is tested on real quantities and not only on products with
    // zero on both sides.
    QVERIFY(m_shop.count(QStringLiteral("stock where usedqty > 0")) >= 30);
}

void SampleShopTest::headersAgreeWithTheirLines()
{
    // The lines are matched by number and type together, because each type is numbered from 1 and
    // the number alone would mix two invoices. The header's number is cast to text for the
    // comparison with the lines. The tolerance absorbs rounding in sums of floating-point amounts.
    QCOMPARE(m_shop.rows(QStringLiteral("select h.invoice, h.trans from salesmain h where abs(h.netamt - "
                                        "(select sum(amount) from sales l where l.invoice=cast(h.invoice as text) and "
                                        "l.trans=h.trans)) > 0.001")),
             QStringList());
    QCOMPARE(m_shop.rows(QStringLiteral("select h.pono, h.trans from purchasemain h where abs(h.netamt - "
                                        "(select sum(amount) from purchase l where l.pono=cast(h.pono as text) and "
                                        "l.trans=h.trans)) > 0.001")),
             QStringList());
    // Every line is an amount of quantity times rate, and names its voucher's party.
    QCOMPARE(m_shop.rows(QStringLiteral("select prodname from sales where abs(amount - qty*rate) > 0.001 union all "
                                        "select prodname from purchase where abs(amount - qty*rate) > 0.001")),
             QStringList());
    QCOMPARE(m_shop.rows(QStringLiteral("select l.prodname from sales l join salesmain h on l.invoice=cast(h.invoice as text) and "
                                        "l.trans=h.trans where l.party <> h.party")),
             QStringList());
    // Discounts as the invoice screen works them out, on some invoices.
    QCOMPARE(m_shop.rows(QStringLiteral("select invoice, trans from salesmain where dis <> '' and ("
                                        "abs(disamt - netamt * cast(dis as real) / 100) > 0.001 or "
                                        "abs(gd - (netamt - disamt)) > 0.001)")),
             QStringList());
    // The discount check above needs rows to work on. For a netamt of 200 and a dis of "5" it
    // expects a disamt of 10 and a gd of 190. Invoices without a discount, whether dis is null or
    // empty, are left out there and counted in the next line.
    QVERIFY(m_shop.count(QStringLiteral("salesmain where dis <> '' and disamt > 0")) >= 5);
    QVERIFY(m_shop.count(QStringLiteral("salesmain where coalesce(dis, '') = ''")) >= 5);
    // Sales at the product's rate.
    QCOMPARE(m_shop.rows(QStringLiteral("select l.prodname from sales l join productmaster p on p.model=l.model "
                                        "where l.rate <> cast(p.rate as real)")),
             QStringList());
}

// Payment rows must mirror the lines of "D" invoices, and payments of 100 and then 50 must carry
// the balances 100 and 150. Receipts are first checked as a set: "5|1|5|1" reads as five rows,
// numbers 1 to 5, and a credit total above zero, since SQL gives 1 for a true comparison.
void SampleShopTest::ledgerAgreesWithTheCreditSales()
{
    // One payment row per line of a "D" invoice, for its party and amount, on its date.
    QCOMPARE(m_shop.count(QStringLiteral("ledger where type='payment'")),
             m_shop.count(QStringLiteral("sales where trans='D'")));
    // Both sides are summed by party and date and sorted alike, so the lists can be compared row
    // by row. A party's lines of 100 and 50 on one day become a single row ending in 150 on either
    // side.
    QCOMPARE(m_shop.rows(QStringLiteral("select ac, dat, sum(debit) from ledger where type='payment' "
                                        "group by ac, dat order by ac, dat")),
             m_shop.rows(QStringLiteral("select h.party, h.dat, sum(l.amount) from sales l join salesmain h on "
                                        "l.invoice=cast(h.invoice as text) and l.trans=h.trans where h.trans='D' "
                                        "group by h.party, h.dat order by h.party, h.dat")));
    // Receipts from credit customers, numbered from 1, each for a party of the shop.
    QCOMPARE(m_shop.rows(QStringLiteral("select count(*), min(refno), max(refno), sum(credit) > 0 from ledger "
                                        "where type='receipt'")),
             QStringList(QStringLiteral("5|1|5|1")));
    QCOMPARE(m_shop.rows(QStringLiteral("select accnm from ledger where type='receipt' and (accnm not in "
                                        "(select suppname from suppliermaster) or accnm not in "
                                        "(select party from salesmain where trans='D'))")),
             QStringList());
    // The newest receipt row carries the running balance of the whole ledger.
    const QStringList receiptBalance = m_shop.rows(QStringLiteral(
        "select abs(abs((select sum(credit) from ledger where type='receipt') - "
        "(select sum(debit) from ledger where type='payment')) - "
        "(select balance from ledger where type='receipt' order by refno desc limit 1)) < 0.001"));
    // The query answers 1 when the last receipt's balance equals the difference between all
    // credits and all debits, taken without its sign: credits of 300 against debits of 1000 need a
    // balance of 700.
    QCOMPARE(receiptBalance, QStringList(QStringLiteral("1")));
    // The week's sales came before today's receipts: each payment row carries the debits so far.
    QCOMPARE(m_shop.rows(QStringLiteral("select refno, balance from ledger p where type='payment' and "
                                        "abs(balance - (select sum(debit) from ledger q where q.type='payment' "
                                        "and q.refno <= p.refno)) > 0.001")),
             QStringList());
}

// Each case puts a single row into a different table, so one row in any of these five must be
// enough to make the fill refuse.
void SampleShopTest::refusesADatabaseThatHoldsData_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("a company") << QStringLiteral("insert into companymaster (cmpid, companyname) values ('X', 'X')");
    QTest::newRow("a party") << QStringLiteral("insert into suppliermaster (ID, suppname) values (1, 'A SHOP')");
    QTest::newRow("a ledger row") << QStringLiteral("insert into ledger (refno, type, credit) values (1, 'Receipt', 5)");
    QTest::newRow("a receipt") << QStringLiteral("insert into receipt (refno, amt) values (1, 5)");
    QTest::newRow("a stock row") << QStringLiteral("insert into stock (prodname, totqty, stk) values ('A', 1, 1)");
}

void SampleShopTest::refusesADatabaseThatHoldsData()
{
    QFETCH(QString, row);
    TestDb db;
    db.exec(row);
    QVERIFY(holdsData(db.store()));
    try {
        fillSampleShop(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), kToday);
        // Reached only if the fill threw nothing. The text check below then makes sure that a
        // UserError was raised for this reason and not another.
        QFAIL("the sample shop went into a database that holds data");
    } catch (const UserError& error) {
        QVERIFY(error.text().contains(QLatin1String("already holds data")));
    }
    // Just the row inserted above: the refused fill may neither add to the database nor remove
    // what it held.
    QCOMPARE(rowsInShop(db), 1);
}

// Names the table at which the fill is made to break, so that the clean-up is tried after failures
// at different kinds of entry.
void SampleShopTest::aFailedEntryLeavesTheDatabaseEmpty_data()
{
    QTest::addColumn<QString>("failingTable");
    QTest::newRow("parties") << QStringLiteral("suppliermaster");
    QTest::newRow("sales headers") << QStringLiteral("salesmain");
    QTest::newRow("ledger") << QStringLiteral("ledger");
}

void SampleShopTest::aFailedEntryLeavesTheDatabaseEmpty()
{
    QFETCH(QString, failingTable);
    TestDb db;
    db.failInserts(failingTable);
    // A database failure has to arrive as a DbError. Any other exception type fails this line.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             fillSampleShop(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), kToday));
    // Rows written to other tables before the failing insert must be gone too, which is why the
    // whole shop is counted and not just the failing table.
    QCOMPARE(rowsInShop(db), 0);
    QVERIFY(!holdsData(db.store()));
}

// No widgets are used, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(SampleShopTest)
#include "tst_sampleshop.moc"
