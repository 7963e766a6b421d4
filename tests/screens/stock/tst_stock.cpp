/*
 * Drives the stock screen through typed letters, cell clicks and Enter, and checks what its boxes
 * and lists then hold. StockFixture fills a database, shows the screen and activates it; each test
 * starts from a new one. Typing in the product box fills the product list, a pick there sets the
 * product with its figures and item codes, and a pick of an item code narrows the figures. Several
 * tests make a second pick on the same screen to show which boxes follow it and which keep their
 * earlier values.
 */
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/stock/stockcontrols.h"
#include "screens/stock/stockscreen.h"
#include "shop/stockfixture.h"
#include "shop/stock/stocklookup.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::stockctl;

namespace {

// The products go into the database before the screen is made, and the screen is shown before it
// is activated.
struct StockFixture {
    StockFixture()
    {
        addStockFixture(fixture.db);
        screen = new StockScreen(fixture.context);
        screen->resize(screen->sizeHint());
        showActive(screen);
        screen->activate();
    }
    // The destructor body runs before the members are destroyed, so the screen goes while the
    // context it was built on still exists.
    ~StockFixture() { delete screen; }

    TextBox* box(const char* name) const { return control<TextBox>(screen, QLatin1String(name)); }
    QString text(const char* name) const { return box(name)->text(); }
    Grid* products() const { return control<Grid>(screen, kProductList); }
    Grid* itemCodes() const { return control<Grid>(screen, kItemCodeList); }
    // Always in the order total, used, available; SOAP reads 18, 3, 15, where 18 - 3 = 15.
    QStringList figures() const { return {text(kTotal), text(kUsed), text(kAvailable)}; }

    // Keys are added to what the box already holds, so a test that searches again clears the box
    // first.
    void type(const QString& keys) const { QTest::keyClicks(box(kProduct), keys); }
    void pickSoap() const
    {
        // Three letters are needed to single out SOAP, as "so" lists SODA too. Row 0 holds the
        // headings, so the pick is at row 1.
        type(QStringLiteral("soa"));
        clickCell(products(), 1, 1);
    }

    TestContext fixture;
    StockScreen* screen = nullptr;
};

} // namespace

class StockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingListsProductsWithTheirCompany();
    void escKeepsTheListShown();
    void productPickFillsTheProductAndItsTotals_data();
    void productPickFillsTheProductAndItsTotals();
    void wrongPicksChangeNothing_data();
    void wrongPicksChangeNothing();
    void enterPicksOnlyTheName();
    void itemCodePickShowsItsFirstRateGroup();
    void productWithoutStockEmptiesTheFigures();
    void activationWidensTheNameColumn();
};

void StockTest::typingListsProductsWithTheirCompany()
{
    StockFixture s;
    QVERIFY(s.products()->isHidden());
    s.type(QStringLiteral("so"));
    QCOMPARE(s.text(kProduct), QStringLiteral("SO"));
    QVERIFY(s.products()->isVisible());
    QCOMPARE(s.products()->dataRows(), 2);
    // Column 0 is the fixed column and has no heading; the product's own columns start at 1.
    QCOMPARE(s.products()->text(0, 0), QString());
    QCOMPARE((QStringList{s.products()->text(0, 1), s.products()->text(0, 2), s.products()->text(0, 3),
                          s.products()->text(0, 4)}),
             (QStringList{"prodname", "psrno", "companyname", "cmpid"}));
    QCOMPARE((QStringList{s.products()->text(2, 1), s.products()->text(2, 2), s.products()->text(2, 3)}),
             (QStringList{"SODA", "7", "BETA"}));
}

void StockTest::escKeepsTheListShown()
{
    StockFixture s;
    s.type(QStringLiteral("t"));
    QTest::keyClick(s.box(kProduct), Qt::Key_Escape);
    QVERIFY(s.products()->isVisible());
    QCOMPARE(s.products()->text(1, 1), QStringLiteral("TEA"));
}

void StockTest::productPickFillsTheProductAndItsTotals_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("name column") << 1;
    QTest::newRow("fixed column picks the row's product") << 0;
}

void StockTest::productPickFillsTheProductAndItsTotals()
{
    QFETCH(int, column);
    StockFixture s;
    // Before a pick this box shows its own control name as its text, which the pick then replaces
    // with A1.
    QCOMPARE(s.text(kCompanyId), kCompanyId);
    // A marker text: it must outlive the pick, which fills the item code list but leaves the item
    // code box alone.
    s.box(kItemCode)->setText(QStringLiteral("OLD"));
    s.type(QStringLiteral("soa"));
    clickCell(s.products(), 1, column);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE((QStringList{s.text(kProduct), s.text(kSerial), s.text(kCompany), s.text(kCompanyId)}),
             (QStringList{"SOAP", "1", "ACME", "A1"}));
    QVERIFY(s.products()->isHidden());
    QCOMPARE(s.figures(), (QStringList{"18", "3", "15"}));
    QCOMPARE(s.text(kItemCode), QStringLiteral("OLD"));
    QVERIFY(s.itemCodes()->isHidden());
    QCOMPARE(s.itemCodes()->dataRows(), 2);
    QCOMPARE(s.itemCodes()->text(1, 1), QStringLiteral("S-1"));
}

void StockTest::wrongPicksChangeNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    QTest::newRow("serial number cell") << "so" << 2 << "Wrong Selection";
    QTest::newRow("company cell") << "so" << 3 << "Wrong Selection";
    // This message differs from the one above by a leading blank and a small s, and the comparison
    // is exact.
    QTest::newRow("list without rows") << "zz" << 1 << " Wrong selection";
}

void StockTest::wrongPicksChangeNothing()
{
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(QString, message);
    StockFixture s;
    s.type(typed);
    // An empty list has no cell to click, so the grid's clicked signal is emitted directly to
    // reach the same handler.
    if (s.products()->dataRows() > 0)
        clickCell(s.products(), 1, column);
    else
        Q_EMIT s.products()->clicked();
    QCOMPARE(s.fixture.messages.shown, QStringList{message});
    QCOMPARE(s.text(kProduct), typed.toUpper());
    QCOMPARE(s.text(kSerial), QString());
    QVERIFY(s.products()->isVisible());
}

void StockTest::enterPicksOnlyTheName()
{
    StockFixture s;
    s.pickSoap();
    s.box(kProduct)->clear();
    s.type(QStringLiteral("so"));
    s.products()->setFocus();
    // Row 2 is SODA. Enter takes over just its name: the serial, company, figures and item codes
    // checked below are still those of SOAP.
    s.products()->setCurrent(2, 1);
    QTest::keyClick(s.products(), Qt::Key_Return);
    QCOMPARE(s.text(kProduct), QStringLiteral("SODA"));
    QVERIFY(s.products()->isHidden());
    QCOMPARE((QStringList{s.text(kSerial), s.text(kCompany), s.text(kCompanyId)}), (QStringList{"1", "ACME", "A1"}));
    QCOMPARE(s.figures(), (QStringList{"18", "3", "15"}));
    QCOMPARE(s.itemCodes()->text(1, 1), QStringLiteral("S-1"));

    // The first Enter hid the list, so it is shown again for a try on the serial number column,
    // which is refused with a message.
    s.products()->show();
    s.products()->setCurrent(2, 2);
    QTest::keyClick(s.products(), Qt::Key_Return);
    QCOMPARE(s.fixture.messages.shown, QStringList{QStringLiteral("Wrong Selection")});
    QCOMPARE(s.text(kProduct), QStringLiteral("SODA"));
}

void StockTest::itemCodePickShowsItsFirstRateGroup()
{
    StockFixture s;
    s.pickSoap();
    QTest::mouseClick(s.box(kItemCode), Qt::LeftButton);
    QVERIFY(s.itemCodes()->isVisible());
    // Both rows of this list carry S-1, so the code alone does not tell them apart. The figures
    // drop from the product's 18, 3, 15 to one group's 11.25, 0, 11.25.
    clickCell(s.itemCodes(), 2, 1);
    QCOMPARE(s.text(kItemCode), QStringLiteral("S-1"));
    QVERIFY(s.itemCodes()->isHidden());
    QCOMPARE(s.figures(), (QStringList{"11.25", "0", "11.25"}));
    QCOMPARE(s.text(kMrp), QStringLiteral("5"));
    QVERIFY(s.fixture.messages.shown.isEmpty());

    // The groups are found by item code and product name: SODA has no S-1 rows, so the boxes stay.
    s.box(kProduct)->clear();
    s.type(QStringLiteral("sod"));
    s.products()->setFocus();
    // No cell is made current first; Enter acts on the one the grid already holds, which the next
    // check shows to be SODA's.
    QTest::keyClick(s.products(), Qt::Key_Return);
    QCOMPARE(s.text(kProduct), QStringLiteral("SODA"));
    QTest::mouseClick(s.box(kItemCode), Qt::LeftButton);
    // The list still has SOAP's codes, because picking by Enter did not refill it.
    clickCell(s.itemCodes(), 1, 1);
    QCOMPARE(s.figures(), (QStringList{"11.25", "0", "11.25"}));
    QCOMPARE(s.text(kMrp), QStringLiteral("5"));
}

void StockTest::productWithoutStockEmptiesTheFigures()
{
    StockFixture s;
    s.pickSoap();
    s.box(kProduct)->clear();
    s.type(QStringLiteral("tea"));
    clickCell(s.products(), 1, 1);
    // SOAP's 18, 3, 15 must not linger when the next product has no stock.
    QCOMPARE(s.figures(), (QStringList{"", "", ""}));
    QCOMPARE(s.itemCodes()->dataRows(), 0);
    QTest::mouseClick(s.box(kItemCode), Qt::LeftButton);
    Q_EMIT s.itemCodes()->clicked();
    // Exactly one message also shows that picking TEA itself raised none.
    QCOMPARE(s.fixture.messages.shown, QStringList{QStringLiteral(" Wrong selection")});
    QCOMPARE(s.text(kItemCode), QString());
    QVERIFY(s.itemCodes()->isVisible());
}

void StockTest::activationWidensTheNameColumn()
{
    StockFixture s;
    s.type(QStringLiteral("so"));
    // The list is filled after activation, so this also shows that filling it keeps the width. A
    // twip is 1/1440 inch, which makes 3000 a little over two inches.
    QCOMPARE(s.products()->columnWidthTwips(1), 3000);
}

QTEST_MAIN(StockTest)
#include "tst_stock.moc"
