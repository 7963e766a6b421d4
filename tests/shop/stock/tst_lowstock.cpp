/*
 * Checks the list of products whose stock has fallen to their reorder level or below, how levels
 * are set, replaced, removed and refused, and how the list prints. The tests set levels by product
 * name, then read the list again, since a change of level or a sale must show at the next reading.
 * Each test starts from a fresh shop with 10 SOAP in stock and no SODA or TEA.
 */
#include "shop/fixture.h"

#include "shop/stock/lowstock.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Reads the list anew from the database at each call, so a test can call it before and after a
// change.
QVector<QStringList> listed(const VoucherShop& shop)
{
    return lowStock(shop.db.store()).rows;
}

} // namespace

class LowStockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void productsAtOrBelowTheirLevelAreListed();
    void aSaleBringsAProductDownToItsLevel();
    void anEmptyLevelTakesTheLevelAway();
    void badLevelsAndProductsAreRefused_data();
    void badLevelsAndProductsAreRefused();
    void printoutListsEveryProduct();
};

// Soap has 10 in stock; soda and tea were never bought in.
void LowStockTest::productsAtOrBelowTheirLevelAreListed()
{
    VoucherShop shop;
    setReorderLevel(shop.db.store(), QStringLiteral("SOAP"), QStringLiteral("10"));
    // The name is given in small letters and still finds SODA. A level of 0 is a real level: with
    // nothing in stock, 0 is at 0 and SODA is listed. TEA has no level and stays out although its
    // stock is also 0.
    setReorderLevel(shop.db.store(), QStringLiteral("soda"), QStringLiteral("0"));
    QCOMPARE(lowStock(shop.db.store()).headers,
             (QStringList{"Product", "Item Code", "Company", "Stock", "Reorder Level"}));
    QCOMPARE(listed(shop), (QVector<QStringList>{{"SOAP", "S1", "", "10", "10"}, {"SODA", "S2", "", "0", "0"}}));
    setReorderLevel(shop.db.store(), QStringLiteral("SOAP"), QStringLiteral("9.5"));
    QCOMPARE(listed(shop), (QVector<QStringList>{{"SODA", "S2", "", "0", "0"}}));
    // Setting SOAP a second time replaced its level, so there is one row for each product, under
    // company code and serial number.
    QCOMPARE(shop.db.rows(QStringLiteral("select cmpid, psrno, level from reorderlevel order by cmpid, psrno")),
             (QStringList{"HUL|1|9.5", "HUL|2|0"}));
}

void LowStockTest::aSaleBringsAProductDownToItsLevel()
{
    VoucherShop shop;
    setReorderLevel(shop.db.store(), QStringLiteral("SOAP"), QStringLiteral("9.5"));
    QVERIFY(listed(shop).isEmpty());
    shop.post(salesBook(), VoucherShop::line(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("SOAP"),
                                             QStringLiteral("1"), QStringLiteral("12.5")));
    // The sale takes stock from 10 to 9, which is below 9.5; before it, 10 was above the level and
    // the list was empty.
    QCOMPARE(listed(shop), (QVector<QStringList>{{"SOAP", "S1", "", "9", "9.5"}}));
}

void LowStockTest::anEmptyLevelTakesTheLevelAway()
{
    VoucherShop shop;
    setReorderLevel(shop.db.store(), QStringLiteral("TEA"), QStringLiteral("4"));
    QCOMPARE(listed(shop).size(), 1);
    // A lone space counts as empty. The row must go and not become 0, because TEA with no stock
    // would still be listed at a level of 0.
    setReorderLevel(shop.db.store(), QStringLiteral("TEA"), QStringLiteral(" "));
    QVERIFY(listed(shop).isEmpty());
    QCOMPARE(shop.db.count(QStringLiteral("reorderlevel")), 0);
}

void LowStockTest::badLevelsAndProductsAreRefused_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << "SOAP" << "ten" << "Reorder level must be a number";
    QTest::newRow("a number and more") << "SOAP" << "10 boxes" << "Reorder level must be a number";
    QTest::newRow("no such product") << "SALT" << "5" << "No product SALT";
}

void LowStockTest::badLevelsAndProductsAreRefused()
{
    QFETCH(QString, product);
    QFETCH(QString, level);
    QFETCH(QString, message);
    VoucherShop shop;
    // A valid level is stored first, so the last check can show that a refused change leaves the 3
    // as it was and adds no row.
    setReorderLevel(shop.db.store(), QStringLiteral("SOAP"), QStringLiteral("3"));
    try {
        setReorderLevel(shop.db.store(), product, level);
        QFAIL("the level was stored");
    } catch (const UserError& error) {
        QCOMPARE(error.text(), message);
    }
    QCOMPARE(shop.db.rows(QStringLiteral("select level from reorderlevel")), QStringList{"3"});
}

void LowStockTest::printoutListsEveryProduct()
{
    VoucherShop shop;
    setReorderLevel(shop.db.store(), QStringLiteral("SOAP"), QStringLiteral("12"));
    setReorderLevel(shop.db.store(), QStringLiteral("SODA"), QStringLiteral("2"));
    const ReceiptDocument printout = lowStockPrintout(lowStock(shop.db.store()), {}, shop.dates, 40);
    QCOMPARE(printout.texts().mid(0, 3), (QStringList{"COMPANY NAME", "ADDRESS", "LOW STOCK"}));
    // The text at index 3 is passed over. The count at the foot is of listed products: TEA has no
    // level, so it is 2.
    QCOMPARE(printout.texts().mid(4),
             (QStringList{QString(40, '='), "Product                    Stock / Level", QString(40, '-'),
                          "SOAP                             10 / 12", "SODA                               0 / 2",
                          QString(40, '-'), "2 products", QString(40, '=')}));
}

QTEST_GUILESS_MAIN(LowStockTest)
#include "tst_lowstock.moc"
