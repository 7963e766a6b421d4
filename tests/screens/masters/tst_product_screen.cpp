#include "masterfixture.h"
#include "screens/masters/productscreen.h"
#include "shop/productfixture.h"

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kWrong = QStringLiteral("Wrong Selection");

const char* const kProductBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                     "Text7", "Text8", "Text15", "Text16", "Text17"};

using ProductScreen = ShownScreen<ProductMasterScreen>;

} // namespace

class ProductScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activationDisablesSaveUpdateDelete();
    void addThenCompanyPickFillsTheNewProduct();
    void companyPickOutsideTheCodeColumnChangesNothing();
    void escKeepsTheCompanyPanelAndEnterPicks();
    void productSearchListsProductsAndEscHides();
    void productPickLoadsAndEnablesUpdate();
    void pickThatNamesNoProductChangesNothing();
    void saveStoresEmptiesAndStaysDisabledUntilAdd();
    void refusedSaveKeepsEverything();
    void loadedProductUnchangedIsRefusedByName();
    void updateChangesTheLoadedProduct();
    void emptySerialIsRefusedOnUpdate();
    void failedUpdateKeepsTheLoadedProduct();
    void cancelDisablesButKeepsTheText();
    void tabOrder();
};

void ProductScreenTest::activationDisablesSaveUpdateDelete()
{
    ProductScreen s;
    QVERIFY(!s.widget("Picture1")->isVisible());
    QVERIFY(!s.grid("MSHFlexGrid1")->isVisible());
    s.click("Command1");
    QVERIFY(s.button("Command5")->isEnabled());
    s.screen.activate();
    for (const char* name : {"Command5", "Command2", "Command3"})
        QVERIFY2(!s.button(name)->isEnabled(), name);
    for (const char* name : {"Command1", "Command6", "Command4"})
        QVERIFY2(s.button(name)->isEnabled(), name);
    QCOMPARE(s.grid("MSHFlexGrid1")->columnWidthTwips(0), 3000);
    QCOMPARE(s.grid("MSHFlexGrid2")->columnWidthTwips(1), 3000);
}

void ProductScreenTest::addThenCompanyPickFillsTheNewProduct()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text4", QStringLiteral("kept"));
    s.click("Command1");
    QVERIFY(s.widget("Picture1")->isVisible());
    QTRY_VERIFY(s.box("Text19")->hasFocus());
    QCOMPARE(s.text("Text4"), QStringLiteral("KEPT"));
    QTest::keyClicks(s.box("Text19"), QStringLiteral("hin"));
    QCOMPARE(s.grid("MSHFlexGrid2")->dataRows(), 1);
    clickCell(s.grid("MSHFlexGrid2"), 1, 0);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.text("Text1"), QStringLiteral("HUL"));
    QCOMPARE(s.text("Text16"), QStringLiteral("HUL"));
    QCOMPARE(s.text("Text3"), QStringLiteral("HINDUSTAN"));
    QCOMPARE(s.text("Text2"), QStringLiteral("3"));
    QCOMPARE(s.text("Text19"), QStringLiteral("HIN"));
    QVERIFY(!s.widget("Picture1")->isVisible());
    QTRY_VERIFY(s.box("Text4")->hasFocus());
}

void ProductScreenTest::companyPickOutsideTheCodeColumnChangesNothing()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click("Command1");
    QTest::keyClicks(s.box("Text19"), QStringLiteral("i"));
    clickCell(s.grid("MSHFlexGrid2"), 1, 1);
    QCOMPARE(s.fixture.messages.take(), QStringList{kWrong});
    for (const char* name : kProductBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
    QVERIFY(s.widget("Picture1")->isVisible());
}

void ProductScreenTest::escKeepsTheCompanyPanelAndEnterPicks()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click("Command1");
    QTest::keyClicks(s.box("Text19"), QStringLiteral("i"));
    QTest::keyClick(s.box("Text19"), Qt::Key_Escape);
    QVERIFY(s.widget("Picture1")->isVisible());
    s.pressEnterIn("MSHFlexGrid2");
    QCOMPARE(s.text("Text1"), QStringLiteral("ITC"));
    QCOMPARE(s.text("Text2"), QStringLiteral("2"));
    QVERIFY(!s.widget("Picture1")->isVisible());
}

void ProductScreenTest::productSearchListsProductsAndEscHides()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.box("Text4")->setText(QStringLiteral("EMPTIED BY THE CLICK"));
    QTest::mouseClick(s.box("Text1"), Qt::LeftButton);
    QVERIFY(s.grid("MSHFlexGrid1")->isVisible());
    QCOMPARE(s.text("Text4"), QString());
    QTest::keyClicks(s.box("Text1"), QStringLiteral("s"));
    Grid* list = s.grid("MSHFlexGrid1");
    QCOMPARE(list->text(0, 0), QStringLiteral("prodname"));
    QCOMPARE(list->text(0, 1), QStringLiteral("shortname"));
    QCOMPARE(list->dataRows(), 2);
    QCOMPARE(list->text(2, 1), QStringLiteral("SD"));
    QTest::keyClick(s.box("Text1"), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
}

void ProductScreenTest::productPickLoadsAndEnablesUpdate()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text1", QStringLiteral("so"));
    clickCell(s.grid("MSHFlexGrid1"), 2, 0);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QStringList shown;
    for (const char* name : kProductBoxes)
        shown << s.text(name);
    // Text1..Text8, Text15, Text16, Text17
    QCOMPARE(shown, (QStringList{"HUL", "2", "HINDUSTAN", "SODA", "M2", "20", "18", "19", "SD", "SD", "B2"}));
    QVERIFY(s.button("Command2")->isEnabled());
    QVERIFY(!s.button("Command5")->isEnabled());
    QVERIFY(!s.grid("MSHFlexGrid1")->isVisible());
}

void ProductScreenTest::pickThatNamesNoProductChangesNothing()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text1", QStringLiteral("so"));
    s.box("Text4")->setText(QStringLiteral("TYPED"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 1);
    QCOMPARE(s.fixture.messages.take(), QStringList{kWrong});
    QCOMPARE(s.text("Text1"), QStringLiteral("SO"));
    QCOMPARE(s.text("Text4"), QStringLiteral("TYPED"));
    QVERIFY(!s.button("Command2")->isEnabled());
    QVERIFY(s.grid("MSHFlexGrid1")->isVisible());
}

void ProductScreenTest::saveStoresEmptiesAndStaysDisabledUntilAdd()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click("Command1");
    QTest::keyClicks(s.box("Text19"), QStringLiteral("h"));
    clickCell(s.grid("MSHFlexGrid2"), 1, 0);
    QTest::keyClicks(s.box("Text4"), QStringLiteral("salt"));
    s.type("Text5", QStringLiteral("m7"));
    s.type("Text8", QStringLiteral("8.5"));
    s.click("Command5");
    QCOMPARE(s.fixture.messages.take(), QStringList{kProductSaved});
    QCOMPARE(products(s.fixture.db).last(), QStringLiteral("HUL|3|SALT|M7|8.5"));
    for (const char* name : kProductBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
    QVERIFY(!s.button("Command5")->isEnabled());
    QCOMPARE(s.text("Text19"), QStringLiteral("H"));
    s.click("Command1");
    QVERIFY(s.button("Command5")->isEnabled());
}

void ProductScreenTest::refusedSaveKeepsEverything()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click("Command1");
    s.type("Text2", QStringLiteral("x1"));
    s.type("Text4", QStringLiteral("salt"));
    s.click("Command5");
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Product Sr. No must be a number")});
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 3);
    QCOMPARE(s.text("Text2"), QStringLiteral("X1"));
    QCOMPARE(s.text("Text4"), QStringLiteral("SALT"));
    QVERIFY(s.button("Command5")->isEnabled());
}

void ProductScreenTest::loadedProductUnchangedIsRefusedByName()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click("Command1");
    s.type("Text1", QStringLiteral("tea"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
    s.click("Command5");
    QCOMPARE(s.fixture.messages.take(), QStringList{kProductNameUsed});
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 3);
    QCOMPARE(s.text("Text4"), QStringLiteral("TEA"));
}

void ProductScreenTest::updateChangesTheLoadedProduct()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text1", QStringLiteral("tea"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
    s.box("Text8")->clear();
    s.type("Text8", QStringLiteral("31"));
    s.click("Command2");
    QCOMPARE(s.fixture.messages.take(), QStringList{kProductUpdated});
    QCOMPARE(products(s.fixture.db), (QStringList{"HUL|1|SOAP|M1|11", "HUL|2|SODA|M2|19", "ITC|1|TEA|M3|31"}));
    QVERIFY(!s.button("Command2")->isEnabled());
    for (const char* name : kProductBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
}

void ProductScreenTest::emptySerialIsRefusedOnUpdate()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text1", QStringLiteral("tea"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
    s.box("Text2")->clear();
    s.click("Command2");
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Product Sr. No must be a number")});
    QCOMPARE(products(s.fixture.db), (QStringList{"HUL|1|SOAP|M1|11", "HUL|2|SODA|M2|19", "ITC|1|TEA|M3|29"}));
    QCOMPARE(s.text("Text4"), QStringLiteral("TEA"));
}

void ProductScreenTest::failedUpdateKeepsTheLoadedProduct()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.fixture.db.failUpdates(QStringLiteral("productmaster"));
    s.type("Text1", QStringLiteral("tea"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
    s.box("Text8")->setText(QStringLiteral("31"));
    s.click("Command2");
    const QStringList shown = s.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QLatin1String("injected failure")), qPrintable(shown.first()));
    QCOMPARE(products(s.fixture.db).last(), QStringLiteral("ITC|1|TEA|M3|29"));
    QCOMPARE(s.text("Text8"), QStringLiteral("31"));
    QVERIFY(s.button("Command2")->isEnabled());
}

void ProductScreenTest::cancelDisablesButKeepsTheText()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click("Command1");
    s.type("Text1", QStringLiteral("so"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
    s.click("Command6");
    for (const char* name : {"Command5", "Command2", "Command3"})
        QVERIFY2(!s.button(name)->isEnabled(), name);
    QCOMPARE(s.text("Text4"), QStringLiteral("SOAP"));
    QVERIFY(s.widget("Picture1")->isVisible());
}

void ProductScreenTest::tabOrder()
{
    ProductScreen s;
    QTRY_VERIFY(s.box("Text1")->hasFocus());
    s.click("Command1");
    s.click("Command6");
    s.button("Command2")->setEnabled(true);
    QCOMPARE(s.tabWalk("Text1", 17),
             (QStringList{"Text16", "Text2", "Text3", "Text4", "Text15", "Text5", "Text6", "Text7", "Text8", "Text17",
                          "Command4", "Text19", "MSHFlexGrid2", "Command1", "Command2", "Command6", "Text1"}));
}

QTEST_MAIN(ProductScreenTest)
#include "tst_product_screen.moc"
