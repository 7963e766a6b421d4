/*
 * Checks two readings of the stock table against the shared stock fixture: the totals of one
 * product by serial number and company, and the first group of rows sharing a rate for an item
 * code and name. Figures come back as texts, with empty ones where no stock row matches.
 */
#include "shop/stockfixture.h"
#include "shop/stock/stocklookup.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

class StockLookupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void productTotalsSumTheStockRows_data();
    void productTotalsSumTheStockRows();
    void firstRateGroupOfAnItemCode();
};

void StockLookupTest::productTotalsSumTheStockRows_data()
{
    QTest::addColumn<double>("psrno");
    QTest::addColumn<QString>("cmpid");
    QTest::addColumn<QStringList>("figures");
    // The rows of 10 and 8 give 18, used is nothing plus 3, and available is 10 + 5 = 15.
    QTest::newRow("two rows summed, null used counted as nothing") << 1.0 << "A1" << QStringList{"18", "3", "15"};
    QTest::newRow("company code matched without case") << 7.0 << "b1" << QStringList{"20", "4", "16"};
    QTest::newRow("same serial number, other company") << 1.0 << "B1" << QStringList{"", "", ""};
    QTest::newRow("product without stock rows") << 2.0 << "A1" << QStringList{"", "", ""};
}

void StockLookupTest::productTotalsSumTheStockRows()
{
    QFETCH(double, psrno);
    QFETCH(QString, cmpid);
    QFETCH(QStringList, figures);
    TestDb db;
    addStockFixture(db);
    const StockSums sums = productTotals(db.store(), psrno, cmpid);
    QCOMPARE((QStringList{sums.total, sums.used, sums.available}), figures);
}

void StockLookupTest::firstRateGroupOfAnItemCode()
{
    TestDb db;
    addStockFixture(db);
    // Rate 5 holds SOAP's first row and the other company's row of the same name and code.
    const std::optional<RateGroup> group = firstRateGroup(db.store(), QStringLiteral("s-1"), QStringLiteral("SOAP"));
    QVERIFY(group);
    QCOMPARE(group->rate, QStringLiteral("5"));
    // 10 + 1.25 = 11.25: this lookup groups across companies, unlike the product totals. SOAP's
    // second row, at 6.5, stays out.
    QCOMPARE((QStringList{group->figures.total, group->figures.used, group->figures.available}),
             (QStringList{"11.25", "0", "11.25"}));
    // The code alone is not enough; the name has to match the same rows.
    QVERIFY(!firstRateGroup(db.store(), QStringLiteral("S-1"), QStringLiteral("SODA")));
}

QTEST_GUILESS_MAIN(StockLookupTest)

#include "tst_stocklookup.moc"
