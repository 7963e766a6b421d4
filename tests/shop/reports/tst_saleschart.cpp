/*
 * Checks a sales chart's daily cash and credit figures and its ranking of the best-selling
 * products, reading both back as lines of text. Sales reach the database either by plain inserts
 * or through voucher posting, recall and cancelling, and the chart is then read for a period whose
 * two ends both count. Beside the chart, a stored summary of sales per day and product is compared
 * with the sales lines after the writes that could disturb it. One test uses a large shop, built
 * by the first of its data rows that runs and shared by the later ones, whose expected ranking is
 * worked out in memory.
 */
#include "shop/dayfixture.h"
#include "shop/fixture.h"

#include "shop/reports/saleschart.h"
#include "shop/vouchers/cancelling.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/voucherbook.h"
#include "store/datekeys.h"
#include "store/schema.h"
#include "support/productsalescheck.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Gives one text per day in the chart's order, such as "2026-03-14 325.45 460" for the date, cash
// and credit, so a comparison also catches a missing day or a wrong order.
QStringList bars(const SalesChart& chart)
{
    QStringList texts;
    for (const DaySales& day : chart.days)
        texts << QStringLiteral("%1 %2 %3").arg(day.day.toString(Qt::ISODate), day.cash.text(), day.credit.text());
    return texts;
}

// Gives texts such as "TEA 600" in the order the chart ranked them, so comparing the list checks
// the ranking as well as the amounts.
QStringList products(const SalesChart& chart)
{
    QStringList texts;
    for (const ProductSales& product : chart.topProducts)
        texts << product.product + QLatin1Char(' ') + product.amount.text();
    return texts;
}

// Writes a sales line directly, without posting and without an invoice header. The line counts in
// a chart only if the test has a header of the same number and type in the period. Quantity is
// fixed at 1, which is why the amount serves as the rate too.
void insertLine(const TestDb& db, const QString& invoice, const QString& trans, const QString& product, double amount)
{
    db.exec(QStringLiteral("insert into sales (invoice, trans, prodname, qty, rate, amount, party, status) "
                           "values (?, ?, ?, 1, ?, ?, 'CASH', 'u')"),
            {invoice, trans, product, amount, amount});
}

// Fails the test, naming the step, when the day summary no longer agrees with the lines.
#define QVERIFY_SUMMARY_AGREES(store, step)                                                                            \
    do {                                                                                                               \
        const QStringList mismatches = productSalesMismatches(store);                                                  \
        QVERIFY2(mismatches.isEmpty(), qPrintable(QStringLiteral(step) + QStringLiteral(": ") + mismatches.join("; "))); \
    } while (false)

// Takes the fixture's usual line and moves it to the given day. The date text and the date key are
// set together because they must name the same day: 14 March 2026 becomes "03/14/2026" and
// 20260314.
LineFields lineOn(const QString& number, const QString& trans, const QString& product, const QString& qty,
                  const QString& rate, QDate day)
{
    LineFields fields = VoucherShop::line(number, trans, product, qty, rate);
    fields.date = day.toString(QStringLiteral("MM/dd/yyyy"));
    fields.dateKey = dateKey(day);
    return fields;
}

// Many products sold on the last day of a year and the first of the next, more than a day's
// largest thousand: fillers of 1000 up to 6999 on each day, and SPLIT, among neither day's
// largest thousand, whose two days together come to most. A year before, a few fillers and EXTRA,
// which comes to most of the two last days of the years only with what it sold the later one.
struct ManyProducts {
    // Amounts are whole ten-thousandths, so 1049 is held as 10490000 and sums stay exact. The maps
    // are ordered by date and by name, and both the invoice numbers and the order of ties rest on
    // that.
    QMap<QDate, QMap<QString, qint64>> units; // what was stored, by day and product

    static inline const QDate kYearBefore{2024, 12, 31};
    static inline const QDate kLastDay{2025, 12, 31};
    static inline const QDate kFirstDay{2026, 1, 1};

    // Product i sells for 1000 + i, so F0000 has 1000 and F5999 has 6999. The number is padded to
    // four digits so that names sort in the same order as amounts.
    static QMap<QString, qint64> fillers(const QString& prefix, int count)
    {
        QMap<QString, qint64> sold;
        for (int i = 0; i < count; ++i)
            sold.insert(prefix + QString::number(i).rightJustified(4, QLatin1Char('0')), (1000 + i) * 10000);
        return sold;
    }

    // Stores one cash invoice for each of the three days, numbered from 1 in date order, with all
    // its lines, in one transaction. The headers carry a net amount of 0, so this shop suits
    // checks of products and not of the daily bars.
    void store(const TestDb& db)
    {
        units[kYearBefore] = fillers(QStringLiteral("E"), 49);
        // With 49 fillers reaching 1048, 1049 makes EXTRA the largest of this day. Together with
        // the 5990 of the last day it comes to 7039, just above the largest filler's 6999.
        units[kYearBefore].insert(QStringLiteral("EXTRA"), 1049 * 10000);
        units[kLastDay] = fillers(QStringLiteral("F"), 6000);
        units[kLastDay].insert(QStringLiteral("EXTRA"), 5990 * 10000);
        // The 1000 fillers from 6000 to 6999 all lie above 5999, so SPLIT falls just outside this
        // day's largest thousand. The same holds for the first day of the next year, yet the two
        // days add up to 11998.
        units[kLastDay].insert(QStringLiteral("SPLIT"), 5999 * 10000);
        units[kFirstDay] = fillers(QStringLiteral("G"), 6000);
        units[kFirstDay].insert(QStringLiteral("SPLIT"), 5999 * 10000);
        const Store& store = db.store();
        Transaction transaction(store);
        int invoice = 0;
        for (auto day = units.begin(); day != units.end(); ++day) {
            db.exec(QStringLiteral("insert into salesmain (invoice, dat, datkey, party, trans, netamt) values (?, ?, ?, "
                                   "'CASH', 'C', 0)"),
                    {++invoice, day.key().toString(QStringLiteral("MM/dd/yyyy")), dateKey(day.key())});
            // The header and its lines are tied by the invoice number and by type 'C', which is
            // written into both statements; changing one without the other would leave the lines
            // without an invoice.
            storeLines(db, invoice, day.value());
        }
        transaction.commit();
    }

    // Inserts the lines in groups of up to 500 rows. With three bound values a row, a statement
    // carries at most 1500, whatever the size of the day: the 6002 products of the last day go out
    // as twelve full groups and one of 2.
    static void storeLines(const TestDb& db, int invoice, const QMap<QString, qint64>& sold)
    {
        QStringList rows;
        QVariantList values;
        // Rows and values are cleared together, since the placeholders of the next statement must
        // match its values one for one.
        const auto send = [&] {
            db.exec(QStringLiteral("insert into sales (invoice, trans, prodname, qty, amount) values ") +
                        rows.join(QLatin1Char(',')),
                    values);
            rows.clear();
            values.clear();
        };
        for (auto product = sold.begin(); product != sold.end(); ++product) {
            rows << QStringLiteral("(?, 'C', ?, 1, ?)");
            // The order follows the placeholders: invoice, product, amount. Dividing by 10000
            // turns the stored units back into the figure, so 59990000 is written as 5999.
            values << QString::number(invoice) << product.key() << double(product.value()) / 10000;
            if (rows.size() == 500)
                send();
        }
        // Sends what is left after the last full group. Without the test, a count that divides
        // evenly by 500, or an empty day, would produce an insert with no rows, which is not valid
        // SQL.
        if (!rows.isEmpty())
            send();
    }

    // The ten largest of a period worked out here, ties by name.
    QStringList largest(QDate from, QDate to) const
    {
        // Adds up by product over all days of the period before anything is ranked; cutting each
        // day to its largest first would lose SPLIT.
        QMap<QString, qint64> totals;
        for (auto day = units.begin(); day != units.end(); ++day) {
            if (day.key() < from || day.key() > to)
                continue;
            for (auto product = day->begin(); product != day->end(); ++product)
                totals[product.key()] += product.value();
        }
        QVector<QPair<QString, qint64>> ranked(totals.keyValueBegin(), totals.keyValueEnd());
        // The totals arrive in name order and the sort is stable and looks at amounts alone, so
        // products with equal amounts stay in name order.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QStringList texts;
        // A period with fewer products than the limit gives a shorter list, and one without sales
        // gives an empty list.
        for (qsizetype i = 0; i < std::min<qsizetype>(kTopProducts, ranked.size()); ++i)
            texts << ranked.at(i).first + QLatin1Char(' ') + Decimal::fromUnits(ranked.at(i).second).text();
        return texts;
    }
};

} // namespace

// Apart from the test with many products, each test builds its own shop, so the changes it makes
// to the lines do not reach the others.
class SalesChartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barsAreEachDaysCashAndCreditSales();
    void topProductsAreTheLinesThatCameToMost();
    void onlyTheTenLargestAreShownTiesByName();
    void anEmptyOrReversedPeriodShowsNothing();
    void theDaySummaryFollowsEveryChangeOfTheLines();
    void anOlderShopGetsItsDaySummaryFromItsLines();
    void topProductsOfManyAcrossTheNewYear_data();
    void topProductsOfManyAcrossTheNewYear();

private:
    // Null until the first data row of the many-products test runs, then kept for the rows after
    // it, so its roughly 12000 lines are stored once. Tests that share it must not change it.
    std::unique_ptr<TestShop> m_manyShop;
    // The in-memory record of what m_manyShop holds. It is filled by the same call that writes the
    // database, and the expected rankings are right only while the two agree.
    ManyProducts m_many;
};

// The hand-worked day of the day close, the day before it and an empty day after it.
void SalesChartTest::barsAreEachDaysCashAndCreditSales()
{
    TestShop shop;
    dayOfTrade(shop.db);
    const SalesChart chart = salesChart(shop.db.store(), shop.dates, kTradeDay.addDays(-1), kTradeDay.addDays(1));
    // A day without sales keeps its place in the chart with two zeros.
    QCOMPARE(bars(chart), (QStringList{"2026-03-13 999 0", "2026-03-14 325.45 460", "2026-03-15 0 0"}));
}

// SOAP adds up over two cash invoices, 100 + 50.5 = 150.5, and TEA over a cash and a credit
// invoice, 200 + 400 = 600, so a product's total crosses both invoices and types.
void SalesChartTest::topProductsAreTheLinesThatCameToMost()
{
    TestShop shop;
    dayOfTrade(shop.db);
    insertLine(shop.db, "1", "C", "SOAP", 100);
    insertLine(shop.db, "2", "C", "SOAP", 50.5);
    insertLine(shop.db, "2", "C", "TEA", 200);
    insertLine(shop.db, "1", "D", "TEA", 400);
    insertLine(shop.db, "3", "C", "SODA", 999);
    // A line of no invoice in the period, and one of an invoice number the other type has.
    insertLine(shop.db, "9", "C", "PEN", 5000);
    insertLine(shop.db, "3", "D", "INK", 7000);
    const SalesChart chart = salesChart(shop.db.store(), shop.dates, kTradeDay.addDays(-1), kTradeDay.addDays(1));
    QCOMPARE(products(chart), (QStringList{"SODA 999", "TEA 600", "SOAP 150.5"}));
    // Narrowing the period to the trade day drops SODA, whose invoice belongs to the day before.
    QCOMPARE(products(salesChart(shop.db.store(), shop.dates, kTradeDay, kTradeDay)),
             (QStringList{"TEA 600", "SOAP 150.5"}));
}

// Thirteen products sell for 1, 2 and so on up to 12, with P12 and P13 both at 12. The tie at the
// top comes out by name, and P01 to P03 fall off the end of the ten.
void SalesChartTest::onlyTheTenLargestAreShownTiesByName()
{
    TestShop shop;
    for (int n = 1; n <= 13; ++n) {
        shop.db.exec(QStringLiteral("insert into salesmain (invoice, dat, datkey, party, trans, netamt) "
                                    "values (?, '03/14/2026', 20260314, 'CASH', 'C', ?)"),
                     {n, qMin(n, 12)});
        insertLine(shop.db, QString::number(n), "C", QStringLiteral("P%1").arg(n, 2, 10, QLatin1Char('0')), qMin(n, 12));
    }
    const SalesChart chart = salesChart(shop.db.store(), shop.dates, kTradeDay, kTradeDay);
    QCOMPARE(products(chart), (QStringList{"P12 12", "P13 12", "P11 11", "P10 10", "P09 9", "P08 8", "P07 7", "P06 6",
                                           "P05 5", "P04 4"}));
    // The bar takes in products that the ranking leaves out: 1 to 12 add up to 78, and the second
    // 12 makes 90.
    QCOMPARE(bars(chart), QStringList{"2026-03-14 90 0"});
}

void SalesChartTest::anEmptyOrReversedPeriodShowsNothing()
{
    TestShop shop;
    dayOfTrade(shop.db);
    // An end before the start gives no days at all, unlike a period without sales, which still
    // gets a zero bar for each day but no products.
    QVERIFY(salesChart(shop.db.store(), shop.dates, kTradeDay, kTradeDay.addDays(-1)).days.isEmpty());
    const SalesChart quiet = salesChart(shop.db.store(), shop.dates, kTradeDay.addDays(5), kTradeDay.addDays(6));
    QCOMPARE(bars(quiet), (QStringList{"2026-03-19 0 0", "2026-03-20 0 0"}));
    QVERIFY(quiet.topProducts.isEmpty());
}

// Posted, added to after a recall, changed, moved to another day, cancelled, and given its date's
// key: after each, the summary is what the lines give, and the chart reads the same.
void SalesChartTest::theDaySummaryFollowsEveryChangeOfTheLines()
{
    const VoucherShop shop;
    const Store& store = shop.db.store();
    const QDate other = kTradeDay.addDays(1);
    // On the trade day SOAP comes to 25 + 12.5 = 37.5 and TEA to 45 + 90 = 135 over cash and
    // credit; SODA's 30 falls on the next day.
    shop.post(salesBook(), lineOn("1", "C", "SOAP", "2", "12.5", kTradeDay));
    shop.post(salesBook(), lineOn("1", "C", "TEA", "1", "45", kTradeDay));
    shop.post(salesBook(), lineOn("1", "C", "SOAP", "1", "12.5", kTradeDay));
    shop.post(salesBook(), lineOn("1", "D", "TEA", "2", "45", kTradeDay));
    shop.post(salesBook(), lineOn("2", "C", "SODA", "3", "10", other));
    // A purchase of the same products is no sale.
    shop.post(purchaseBook(), lineOn("1", "C", "TEA", "100", "40", kTradeDay));
    QVERIFY_SUMMARY_AGREES(store, "posted");
    QCOMPARE(products(salesChart(store, shop.dates, kTradeDay, other)),
             (QStringList{"TEA 135", "SOAP 37.5", "SODA 30"}));
    // SOAP's two lines share one summary row for the year, day and product. Its units are
    // ten-thousandths, so 37.5 reads 375000, and the last figure counts the lines behind it.
    QCOMPARE(shop.db.rows(QStringLiteral("select year, datkey, prodname, units, lines from productsales "
                                         "where prodname = 'SOAP'")),
             QStringList{"2026|20260314|SOAP|375000|2"});

    QVERIFY(recallVoucher(store, {salesBook(), "2", "C"}).lines);
    shop.post(salesBook(), lineOn("2", "C", "SOAP", "4", "12.5", other));
    QVERIFY_SUMMARY_AGREES(store, "added to after a recall");

    // From here some changes are made with plain SQL and not through the voucher code, and the
    // summary has to follow those as well.
    shop.db.exec(QStringLiteral("update sales set prodname = 'SODA', amount = 50 where invoice = '1' and trans = 'D'"));
    QVERIFY_SUMMARY_AGREES(store, "a line changed");
    shop.db.exec(QStringLiteral("update salesmain set dat = '03/15/2026', datkey = 20260315 where invoice = 1 and trans = 'D'"));
    QVERIFY_SUMMARY_AGREES(store, "an invoice moved to another day");
    // The moved credit invoice brings its SODA of 50 to the 30 already there, making 80, and the
    // line added after the recall gives SOAP 4 x 12.5 = 50.
    QCOMPARE(products(salesChart(store, shop.dates, other, other)), (QStringList{"SODA 80", "SOAP 50"}));
    // A stored amount beyond any figure of the shop stops no write, and counts as none.
    insertLine(shop.db, "1", "C", "DRIFT", 1e20);
    QVERIFY_SUMMARY_AGREES(store, "an amount beyond the shop's figures");
    // Removing the line is checked separately from adding it: an amount that counted as none on
    // the way in must also take nothing away on the way out.
    shop.db.exec(QStringLiteral("delete from sales where prodname = 'DRIFT'"));
    QVERIFY_SUMMARY_AGREES(store, "that amount taken out");

    cancelVoucher(store, {salesBook(), "1", "C"}, shop.dates);
    QVERIFY_SUMMARY_AGREES(store, "cancelled");
    // The cancelled invoice held all that was left on the trade day. Its summary rows must
    // disappear and not stay behind at zero, leaving SODA and SOAP of the next day.
    QCOMPARE(shop.db.count(QStringLiteral("productsales")), 2);
    QCOMPARE(products(salesChart(store, shop.dates, kTradeDay, other)), (QStringList{"SODA 80", "SOAP 50"}));

    // An invoice written without its date's key counts once the key is filled in.
    shop.db.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) values (3, '03/15/2026', "
                                "'CASH', 'C', 7)"));
    insertLine(shop.db, "3", "C", "INK", 7);
    QVERIFY_SUMMARY_AGREES(store, "an invoice without its date's key");
    // The key is worked out from the stored date text by the shop's own date format. No sales line
    // is touched here, so the summary has to react to the change of the header alone.
    fillDateKeys(store, [&shop](const QString& text) { return shop.dates.key(text); });
    QVERIFY_SUMMARY_AGREES(store, "its date's key filled in");
    QCOMPARE(products(salesChart(store, shop.dates, kTradeDay, other)), (QStringList{"SODA 80", "SOAP 50", "INK 7"}));
}

// Builds a database one schema version back, fills it and reopens it, which upgrades it. The lines
// are in place before the upgrade, so the summary checked afterwards has to cover sales that were
// already stored.
void SalesChartTest::anOlderShopGetsItsDaySummaryFromItsLines()
{
    TestDb db(TestDb::Start::Empty);
    createSchema(db.store(), schemaVersion() - 1);
    dayOfTrade(db);
    insertLine(db, "1", "C", "SOAP", 100);
    insertLine(db, "2", "C", "soap", 50.5);
    insertLine(db, "1", "D", "TEA", 400);
    insertLine(db, "2", "D", "TEA", 60);
    const auto upgraded = db.reopen();
    QVERIFY_SUMMARY_AGREES(*upgraded, "upgraded");
    // Names are one product whatever their case, on both engines; which spelling shows is the engine's.
    const QStringList top = products(salesChart(*upgraded, DateFormat(QStringLiteral("MM/dd/yyyy")), kTradeDay, kTradeDay));
    QCOMPARE(top.join(QLatin1Char(';')).toUpper(), QStringLiteral("TEA 400;SOAP 150.5"));
}

// The "first" column holds a leader worked out by hand, a second check beside the ranking computed
// by largest(), so a mistake shared by that ranking and the chart would still show.
void SalesChartTest::topProductsOfManyAcrossTheNewYear_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("first");
    using M = ManyProducts;
    QTest::newRow("both years") << M::kLastDay << M::kFirstDay << "SPLIT 11998";
    // EXTRA is outside the largest thousand of the last day, with 1009 fillers above its 5990, and
    // leads only through the 1049 of the year before: 7039 against 6999.
    QTest::newRow("the years before") << M::kYearBefore << M::kLastDay << "EXTRA 7039";
    QTest::newRow("the last day alone") << M::kLastDay << M::kLastDay << "F5999 6999";
    // The ends lie a year outside the stored days, so the period covers whole years as well as
    // parts of years.
    QTest::newRow("a year before and after") << M::kYearBefore.addYears(-1) << M::kFirstDay.addYears(1) << "SPLIT 11998";
    QTest::newRow("the first day and after") << M::kFirstDay << M::kFirstDay.addDays(30) << "G5999 6999";
    QTest::newRow("no sale") << M::kFirstDay.addDays(1) << M::kFirstDay.addDays(30) << "";
}

void SalesChartTest::topProductsOfManyAcrossTheNewYear()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    // Whichever data row runs first builds the shop, so a row can also be run on its own.
    if (!m_manyShop) {
        m_manyShop = std::make_unique<TestShop>();
        m_many.store(m_manyShop->db);
        QVERIFY_SUMMARY_AGREES(m_manyShop->db.store(), "stored");
    }
    QFETCH(QString, first);
    const QStringList expected = m_many.largest(from, to);
    QCOMPARE(products(salesChart(m_manyShop->db.store(), m_manyShop->dates, from, to)), expected);
    // value(0) copes with the empty list of the row without sales, where at(0) would not.
    QCOMPARE(expected.value(0), first);
}

QTEST_GUILESS_MAIN(SalesChartTest)
#include "tst_saleschart.moc"
