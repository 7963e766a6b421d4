#include "shop/dayfixture.h"

#include "shop/reports/saleschart.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

QStringList bars(const SalesChart& chart)
{
    QStringList texts;
    for (const DaySales& day : chart.days)
        texts << QStringLiteral("%1 %2 %3").arg(day.day.toString(Qt::ISODate), day.cash.text(), day.credit.text());
    return texts;
}

QStringList products(const SalesChart& chart)
{
    QStringList texts;
    for (const ProductSales& product : chart.topProducts)
        texts << product.product + QLatin1Char(' ') + product.amount.text();
    return texts;
}

void insertLine(const TestDb& db, const QString& invoice, const QString& trans, const QString& product, double amount)
{
    db.exec(QStringLiteral("insert into sales (invoice, trans, prodname, qty, rate, amount, party, status) "
                           "values (?, ?, ?, 1, ?, ?, 'CASH', 'u')"),
            {invoice, trans, product, amount, amount});
}

} // namespace

class SalesChartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void barsAreEachDaysCashAndCreditSales();
    void topProductsAreTheLinesThatCameToMost();
    void onlyTheTenLargestAreShownTiesByName();
    void anEmptyOrReversedPeriodShowsNothing();
};

// The hand-worked day of the day close, the day before it and an empty day after it.
void SalesChartTest::barsAreEachDaysCashAndCreditSales()
{
    TestShop shop;
    dayOfTrade(shop.db);
    const SalesChart chart = salesChart(shop.db.store(), shop.dates, kTradeDay.addDays(-1), kTradeDay.addDays(1));
    QCOMPARE(bars(chart), (QStringList{"2026-03-13 999 0", "2026-03-14 325.45 460", "2026-03-15 0 0"}));
}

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
    QCOMPARE(products(salesChart(shop.db.store(), shop.dates, kTradeDay, kTradeDay)),
             (QStringList{"TEA 600", "SOAP 150.5"}));
}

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
    QCOMPARE(bars(chart), QStringList{"2026-03-14 90 0"});
}

void SalesChartTest::anEmptyOrReversedPeriodShowsNothing()
{
    TestShop shop;
    dayOfTrade(shop.db);
    QVERIFY(salesChart(shop.db.store(), shop.dates, kTradeDay, kTradeDay.addDays(-1)).days.isEmpty());
    const SalesChart quiet = salesChart(shop.db.store(), shop.dates, kTradeDay.addDays(5), kTradeDay.addDays(6));
    QCOMPARE(bars(quiet), (QStringList{"2026-03-19 0 0", "2026-03-20 0 0"}));
    QVERIFY(quiet.topProducts.isEmpty());
}

QTEST_GUILESS_MAIN(SalesChartTest)
#include "tst_saleschart.moc"
