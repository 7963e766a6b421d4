/*
 * Checks a generated bench shop by asking its database for counts and sums that must agree with
 * each other, and checks how timing samples become result rows, CSV and a text table. initTestCase
 * generates one tiny shop in a temporary folder and opens it; the slots that examine its content
 * share that store and only read from it. Slots that change or remove a shop make their own in a
 * local temporary folder, so the order of the slots does not matter to them. The two slots on
 * results use no database: they feed in hand-made samples whose ratios and growth can be worked
 * out on paper.
 */
#include "generator.h"
#include "report.h"
#include "shopsize.h"

#include "shop/values/dates.h"
#include "store/database.h"
#include "shop/accounts/ledgerbalance.h"
#include "store/store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zelvor;
using namespace zelvor::bench;

namespace {

// Looked up while statics are initialised, before any slot runs, so "tiny" must stay a size that
// findShopSize knows.
const ShopSize kTiny = *findShopSize(QStringLiteral("tiny"));

// A NULL from SQL, such as max() over no rows, converts to 0 here. A comparison with 0 therefore
// does not show by itself that there were rows to look at.
qint64 number(const Store& store, const QString& sql)
{
    return store.scalar(sql).toLongLong();
}

void quiet(const QString&, qint64, qint64) {}

} // namespace

class BenchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void shopHoldsWhatItsSizeSays();
    void namesAreUniqueAndUpperCase();
    void headersTotalTheirLines();
    void stockFollowsTheLines();
    void ledgerCarriesTheRunningBalance();
    void receiptTableHoldsTheReceipts();
    void printerWritesIntoTheShopsFolder();
    void datesAreTheShopsHistoryEndingToday();
    void finishedShopIsReusedUnfinishedOneRedone();
    void shopWithoutTodaysVouchersGetsADay();
    void resultsCarryRatiosGrowthAndVerdicts();
    void growthCountsOnlyAboveATenthOfAMillisecond_data();
    void growthCountsOnlyAboveATenthOfAMillisecond();

private:
    // Declared before m_store on purpose: members are destroyed in reverse order, so the database
    // is closed before the folder that holds it is removed.
    QTemporaryDir m_data;
    ShopFolder m_shop;
    std::unique_ptr<Store> m_store;
};

// Qt Test runs this before the other slots and skips them all if it fails, so they may use m_store
// without checking it. The folder is new, hence the shop must come back as generated and not as
// reused.
void BenchTest::initTestCase()
{
    QVERIFY(m_data.isValid());
    m_shop = prepareShop(m_data.path(), kTiny, false, quiet);
    QVERIFY(m_shop.generated);
    m_store = openDatabase(m_shop.database(), m_data.path() + QStringLiteral("/backups"));
}

void BenchTest::shopHoldsWhatItsSizeSays()
{
    const Store& store = *m_store;
    QCOMPARE(number(store, QStringLiteral("select count(*) from companymaster")), kTiny.companies);
    QCOMPARE(number(store, QStringLiteral("select count(*) from productmaster")), kTiny.products);
    QCOMPARE(number(store, QStringLiteral("select count(*) from suppliermaster")), kTiny.parties);
    QCOMPARE(number(store, QStringLiteral("select count(*) from salesmain")) +
                 number(store, QStringLiteral("select count(*) from purchasemain")),
             kTiny.vouchers);
    // One voucher in ten is a purchase and the others are sales. With 200 vouchers that makes 20
    // purchases and 180 sales, and the next check then expects 540 sales lines, three to a sale.
    QCOMPARE(number(store, QStringLiteral("select count(*) from purchasemain")), kTiny.vouchers / 10);
    QCOMPARE(number(store, QStringLiteral("select count(*) from sales")),
             3 * number(store, QStringLiteral("select count(*) from salesmain")));
    QCOMPARE(number(store, QStringLiteral("select count(*) from ledger")), kTiny.ledgerRows());
    // Nine products in ten have a stock row; the rest were never bought.
    const qint64 stocked = number(store, QStringLiteral("select count(*) from stock"));
    // Both limits are strict and leave room around nine in ten: for 100 products, 81 to 99 stock
    // rows pass. A row for every product fails, because some must be without stock.
    QVERIFY2(stocked > kTiny.products * 8 / 10 && stocked < kTiny.products, qPrintable(QString::number(stocked)));
}

void BenchTest::namesAreUniqueAndUpperCase()
{
    const Store& store = *m_store;
    // The row counts are checked in shopHoldsWhatItsSizeSays, so an equal count of distinct values
    // means that no name occurs twice.
    QCOMPARE(number(store, QStringLiteral("select count(distinct prodname) from productmaster")), kTiny.products);
    QCOMPARE(number(store, QStringLiteral("select count(distinct model) from productmaster")), kTiny.products);
    QCOMPARE(number(store, QStringLiteral("select count(distinct suppname) from suppliermaster")), kTiny.parties);
    // The binary collation makes the comparison see case. Under a case-insensitive one, "abc" and
    // "ABC" would count as equal and a lower-case name would go unnoticed.
    QCOMPARE(number(store, QStringLiteral("select count(*) from productmaster where prodname <> upper(prodname)"
                                          " collate binary")),
             0);
    // Every product's company exists.
    QCOMPARE(number(store, QStringLiteral("select count(*) from productmaster p where not exists"
                                          " (select 1 from companymaster c where c.cmpid = p.cmpid)")),
             0);
}

void BenchTest::headersTotalTheirLines()
{
    const Store& store = *m_store;
    // Lines are matched by number and type together, since each type has its own numbering and
    // invoice 1 can exist under both "D" and "C". The header's number is cast because the lines
    // are matched on it as text. The margin of 0.001 absorbs the rounding of summed floating-point
    // amounts.
    QCOMPARE(number(store, QStringLiteral("select count(*) from salesmain h where abs(h.netamt - (select sum(amount)"
                                          " from sales l where l.invoice = cast(h.invoice as text)"
                                          " and l.trans = h.trans)) > 0.001")),
             0);
    QCOMPARE(number(store, QStringLiteral("select count(*) from purchasemain h where abs(h.netamt - (select"
                                          " sum(amount) from purchase l where l.pono = cast(h.pono as text)"
                                          " and l.trans = h.trans)) > 0.001")),
             0);
    // Invoice numbers run from 1 per type without a gap.
    QCOMPARE(number(store, QStringLiteral("select max(invoice) - count(*) from salesmain where trans = 'D'")), 0);
    // Numbers 1, 2, 3 give 3 - 3 = 0, while 1, 2, 4 give 4 - 3 = 1 and a repeated 1, 2, 2 gives 2
    // - 3 = -1.
    QCOMPARE(number(store, QStringLiteral("select max(invoice) - count(*) from salesmain where trans = 'C'")), 0);
}

void BenchTest::stockFollowsTheLines()
{
    const Store& store = *m_store;
    // A product that was never sold has no lines, so its sum is NULL. Without coalesce the whole
    // comparison would be NULL and the row would be passed over instead of being checked as 0.
    QCOMPARE(number(store, QStringLiteral("select count(*) from stock s where abs(coalesce(s.usedqty, 0) -"
                                          " coalesce((select sum(qty) from sales l where l.prodname = s.prodname), 0))"
                                          " > 0.001")),
             0);
    // Each stock row starts from 1000 and adds what was bought: purchases of 40 must give a totqty
    // of 1040.
    QCOMPARE(number(store, QStringLiteral("select count(*) from stock s where abs(s.totqty - 1000 -"
                                          " coalesce((select sum(qty) from purchase l where l.prodname = s.prodname),"
                                          " 0)) > 0.001")),
             0);
    // What is left is the total less what was used, so 1040 with 15 sold must leave a stk of 1025.
    QCOMPARE(number(store, QStringLiteral("select count(*) from stock where abs(stk - (totqty - coalesce(usedqty, 0)))"
                                          " > 0.001")),
             0);
}

void BenchTest::ledgerCarriesTheRunningBalance()
{
    const Store& store = *m_store;
    // One payment row per line of a "D" sale, with the party as its account.
    QCOMPARE(number(store, QStringLiteral("select count(*) from ledger where type = 'payment'")),
             number(store, QStringLiteral("select count(*) from sales where trans = 'D'")));
    QCOMPARE(number(store, QStringLiteral("select count(*) from ledger where type = 'payment' and ac not in"
                                          " (select suppname from suppliermaster)")),
             0);
    // The newest row holds the balance of the whole ledger, as posting stores it.
    const double newest = store.scalar(QStringLiteral("select balance from ledger order by rowid desc limit 1")).toDouble();
    // Compared as decimals, with no margin, so the stored floating-point balance must convert to
    // exactly the figure ledgerBalance works out. The right side is wrapped in an optional because
    // QCOMPARE needs equal types; an empty left side then fails.
    QCOMPARE(storedDecimal(newest), std::optional<Decimal>(ledgerBalance(store)));
    QCOMPARE(number(store, QStringLiteral("select max(refno) - count(*) from ledger where type = 'receipt'")), 0);
}

void BenchTest::receiptTableHoldsTheReceipts()
{
    const Store& store = *m_store;
    // Comes first because the two checks below would also hold if both tables had no receipts at
    // all.
    QVERIFY(number(store, QStringLiteral("select count(*) from receipt")) > 0);
    // Looks from the ledger to the receipt table: number, account, amount and date must all match
    // in one row. The equal counts below cover the other direction, where a receipt would have no
    // ledger row.
    QCOMPARE(number(store, QStringLiteral("select count(*) from ledger l where type = 'receipt' and not exists"
                                          " (select 1 from receipt r where r.refno = l.refno and r.accnm = l.accnm"
                                          " and r.amt = l.credit and r.dat = l.dat)")),
             0);
    QCOMPARE(number(store, QStringLiteral("select count(*) from receipt")),
             number(store, QStringLiteral("select count(*) from ledger where type = 'receipt'")));
}

void BenchTest::printerWritesIntoTheShopsFolder()
{
    const QSettings ini(m_shop.folder + QStringLiteral("/zelvor.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("printer")).toString(), m_shop.folder + QStringLiteral("/printer.txt"));
}

void BenchTest::datesAreTheShopsHistoryEndingToday()
{
    const DateFormat dates(generatedDatePattern());
    QSqlQuery rows = m_store->query(QStringLiteral("select dat, datkey from salesmain union all select dat, datkey"
                                                   " from purchasemain union all select dat, datkey from ledger"));
    QDate first;
    QDate last;
    while (rows.next()) {
        // An unreadable date gives an empty optional, and the check after it stops the slot with
        // the offending text before the optional is dereferenced.
        const std::optional<QDate> date = dates.read(rows.value(QStringLiteral("dat")).toString());
        QVERIFY2(date, qPrintable(rows.value(QStringLiteral("dat")).toString()));
        // The key must be the one dateKey gives for the date written beside it, so that the two
        // columns cannot disagree.
        QCOMPARE(rows.value(QStringLiteral("datkey")).toLongLong(), dateKey(*date));
        // A default QDate is invalid and sorts before every real date, so std::min would never
        // move off it. The first row therefore sets both ends.
        first = first.isValid() ? std::min(first, *date) : *date;
        last = last.isValid() ? std::max(last, *date) : *date;
    }
    QCOMPARE(last, QDate::currentDate());
    // Both end days count, hence the 1: a history of 30 days that ends today starts 29 days ago.
    QCOMPARE(first, QDate::currentDate().addDays(-(kTiny.days - 1)));
}

void BenchTest::finishedShopIsReusedUnfinishedOneRedone()
{
    QTemporaryDir data;
    const ShopFolder made = prepareShop(data.path(), kTiny, false, quiet);
    QVERIFY(made.generated);
    {
        // The block closes this store before prepareShop looks at the same file again.
        Store store(made.database());
        // The row serves as a marker that no generated shop contains; finding it later proves that
        // the file itself was kept, which the generated flag alone would not.
        store.exec(QStringLiteral("insert into companymaster (companyname, cmpid) values ('KEPT', 'K1')"));
    }
    const ShopFolder reused = prepareShop(data.path(), kTiny, false, quiet);
    QVERIFY(!reused.generated);
    QCOMPARE(number(Store(reused.database()), QStringLiteral("select count(*) from companymaster where cmpid = 'K1'")), 1);
    // An interrupted generation leaves a .part folder, which is never taken for a shop.
    QVERIFY(QDir(reused.folder).removeRecursively());
    // Imitates the interruption: the finished folder is gone and only the .part folder is there.
    // The next call must generate a whole shop and leave no .part folder behind.
    QVERIFY(QDir().mkpath(reused.folder + QStringLiteral(".part")));
    const ShopFolder redone = prepareShop(data.path(), kTiny, false, quiet);
    QVERIFY(redone.generated);
    QVERIFY(!QFileInfo::exists(reused.folder + QStringLiteral(".part")));
    QCOMPARE(number(Store(redone.database()), QStringLiteral("select count(*) from productmaster")), kTiny.products);
}

void BenchTest::shopWithoutTodaysVouchersGetsADay()
{
    QTemporaryDir data;
    const ShopFolder made = prepareShop(data.path(), kTiny, false, quiet);
    const QString today = DateFormat(generatedDatePattern()).today();
    {
        Store store(made.database());
        // Makes the shop look like one generated on an earlier day. The date is bound as text in
        // the generator's own pattern, because that is how the dat column holds it.
        store.exec(QStringLiteral("delete from salesmain where dat = ?"), {today});
    }
    prepareShop(data.path(), kTiny, false, quiet);
    Store store(made.database());
    QVERIFY(store.scalar(QStringLiteral("select count(*) from salesmain where dat = ?"), {today}).toInt() >= 5);
    // The day continues the numbering: no invoice number is given twice.
    QCOMPARE(number(store, QStringLiteral("select count(*) from (select invoice, trans from salesmain"
                                          " group by invoice, trans having count(*) > 1)")),
             0);
}

void BenchTest::growthCountsOnlyAboveATenthOfAMillisecond_data()
{
    QTest::addColumn<double>("smallMs");
    QTest::addColumn<double>("largeMs");
    QTest::addColumn<QString>("verdict");
    // Growth is large over small, here 0.026 / 0.013 = 2. That is over 1.2, but 0.026 ms is below
    // the floor of 0.1 ms, so the target counts as met and the verdict says why.
    QTest::newRow("grown, yet quicker than 0.1 ms") << 0.013 << 0.026 << "growth <= 1.2: met (counts above 0.1 ms)";
    // Growth is 0.101 / 0.05 = 2.02 and the large time is just past the floor. The small time is
    // still below it, which shows that the large one decides.
    QTest::newRow("grown to just above 0.1 ms") << 0.05 << 0.101 << "growth <= 1.2: NOT MET";
    // Growth is 0.55 / 0.5 = 1.1, within the limit by itself, so the verdict has no remark about
    // the floor.
    QTest::newRow("flat above 0.1 ms") << 0.5 << 0.55 << "growth <= 1.2: met";
}

void BenchTest::growthCountsOnlyAboveATenthOfAMillisecond()
{
    QFETCH(double, smallMs);
    QFETCH(double, largeMs);
    QFETCH(QString, verdict);
    const QString small = QStringLiteral("small");
    const QString large = QStringLiteral("large");
    const QString act = QStringLiteral("act");
    Samples samples;
    // Samples are kept in seconds and results are shown in milliseconds, hence the division.
    samples.add(benchmarkName(Engine::SQLite, small, act), smallMs / 1000);
    samples.add(benchmarkName(Engine::SQLite, large, act), largeMs / 1000);
    const Measurement measurement{act, QStringLiteral("an action"), QStringLiteral("yardstick"), {}, {},
                                  {{Target::Kind::Growth, 1.2, large}}};
    const std::vector<ResultRow> rows = resultRows({measurement}, {small, large}, {Engine::SQLite}, samples);
    QCOMPARE(rows.size(), std::size_t(2));
    // Rows follow the order of the sizes given, so with one engine row 1 is the large shop, the
    // one the target names.
    QCOMPARE(rows.at(1).target, verdict);
    QCOMPARE(rows.at(1).missed, verdict.contains(QLatin1String("NOT MET")));
}

void BenchTest::resultsCarryRatiosGrowthAndVerdicts()
{
    const QString small = QStringLiteral("small");
    const QString large = QStringLiteral("large");
    const QString act = QStringLiteral("act");
    Samples samples;
    for (double ms : {1.0, 3.0, 2.0}) // median 2
        samples.add(benchmarkName(Engine::SQLite, small, act), ms / 1000);
    samples.add(benchmarkName(Engine::SQLite, large, act), 0.006);
    samples.add(referenceName(Engine::SQLite, small, act), 0.001);
    samples.add(referenceName(Engine::SQLite, large, act), 0.004);
    // The server measured on the large shop only: no growth to show, and only its own limit applies.
    samples.add(benchmarkName(Engine::Server, large, act), 0.012);
    samples.add(referenceName(Engine::Server, large, act), 0.003);
    // All four targets name the large shop, so the small rows must show no verdict. Only the last
    // names the server; the other three are judged on SQLite.
    const Measurement measurement{act, QStringLiteral("an action"), QStringLiteral("yardstick"), {}, {},
                                  {{Target::Kind::Ratio, 2, large},
                                   {Target::Kind::Growth, 1.2, large},
                                   {Target::Kind::Milliseconds, 10, large},
                                   {Target::Kind::Ratio, 3, large, Engine::Server}}};
    const std::vector<ResultRow> rows = resultRows({measurement}, {small, large}, {Engine::SQLite, Engine::Server}, samples);
    QCOMPARE(rows.size(), std::size_t(4));
    // Each size's server row right under its SQLite row.
    QCOMPARE(rows.at(0).engine, Engine::SQLite);
    // QCOMPARE allows doubles a tiny relative difference, so the conversion from seconds does not
    // upset these figures. Here the ratio is 2 / 1 and the growth is 1, the smallest shop being
    // measured against itself.
    QCOMPARE(*rows.at(0).ms, 2.0);
    QCOMPARE(*rows.at(0).ratio, 2.0);
    QCOMPARE(*rows.at(0).growth, 1.0);
    QVERIFY(rows.at(0).target.isEmpty());
    QCOMPARE(rows.at(1).engine, Engine::Server);
    QCOMPARE(rows.at(1).size, small);
    // A combination that was not measured keeps its row, with no time in it, so the positions of
    // the rows stay fixed.
    QVERIFY(!rows.at(1).ms);
    // The large shop took 6 ms against a yardstick of 4, a ratio of 1.5, and against 2 ms on the
    // small shop, a growth of 3. Only the growth target is missed, and one miss is enough to set
    // the flag.
    QCOMPARE(*rows.at(2).ratio, 1.5);
    QCOMPARE(*rows.at(2).growth, 3.0);
    QCOMPARE(rows.at(2).target, QStringLiteral("ratio <= 2: met; growth <= 1.2: NOT MET; <= 10 ms: met"));
    QVERIFY(rows.at(2).missed);
    QCOMPARE(rows.at(3).engine, Engine::Server);
    QCOMPARE(*rows.at(3).ratio, 4.0);
    QVERIFY(!rows.at(3).growth);
    QCOMPARE(rows.at(3).target, QStringLiteral("ratio <= 3: NOT MET"));
    const QStringList csv = resultCsv(rows).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(csv.size(), 5);
    QCOMPARE(csv.at(3), QStringLiteral("an action,large,sqlite,6.0000,yardstick,4.0000,1.500,3.000,"
                                       "ratio <= 2: met; growth <= 1.2: NOT MET; <= 10 ms: met,"));
    QCOMPARE(csv.at(4), QStringLiteral("an action,large,server,12.0000,yardstick,3.0000,4.000,,ratio <= 3: NOT MET,"));
    const QStringList table = resultTable(rows).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(table.at(4).contains(QLatin1String(" server ")) && table.at(4).contains(QLatin1String("12.000")),
             qPrintable(table.at(4)));
}

QTEST_GUILESS_MAIN(BenchTest)
#include "tst_bench.moc"
