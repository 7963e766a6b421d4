/*
 * Tests product storage in two layers: first the functions that number, save, update and find
 * products, called directly on a test database, then the product screen worked through its
 * widgets. On the screen, Command1 opens the company panel and enables Command5, which saves; a
 * pick in the product list fills the boxes and enables Command2, which updates. Company code and
 * serial together identify a product, since serials start again at 1 for each company. The screen
 * tests store their catalogue after the screen has opened and then compare boxes, button states,
 * messages and table rows.
 */
#include "masterfixture.h"
#include "screens/masters/product.h"
#include "screens/masters/productscreen.h"
#include "store/errors.h"

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kSaved = QStringLiteral("Saved successfully");
const QString kUpdated = QStringLiteral("product updated successfully");
const QString kNameUsed = QStringLiteral("Product already exist and assign to other product please choose another");
const QString kCodeUsed = QStringLiteral("Item Code already exist and assign to other product please choose another");
// The company list and the product list both refuse a pick with this same text.
const QString kWrong = QStringLiteral("Wrong Selection");

// The order counts: the pick test compares the texts of these boxes position by position. Text19,
// the search box of the company panel, is left out because it keeps its text when a save empties
// the others.
const char* const kProductBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6",
                                     "Text7", "Text8", "Text15", "Text16", "Text17"};

using ProductScreen = ShownScreen<ProductMasterScreen>;

// Fields not set here stay empty, so a product saved from it shows nothing after the last bar in
// products.
ProductFields product(const QString& cmpid, const QString& psrno, const QString& name, const QString& model)
{
    ProductFields fields;
    fields.cmpid = cmpid;
    fields.mfgName = QStringLiteral("MAKER");
    fields.psrno = psrno;
    fields.prodname = name;
    fields.model = model;
    return fields;
}

// Rows come in the order of insertion, so a newly saved product is last and an updated one keeps
// its place.
QStringList products(const TestDb& db)
{
    return db.rows(QStringLiteral("select cmpid, psrno, prodname, model, rate from productmaster order by rowid"));
}

// Two makers and three products, the second maker's product numbered like the first's.
void stockCatalogue(const TestDb& db)
{
    db.exec(QStringLiteral("insert into companymaster (cmpid, companyname) values ('HUL', 'HINDUSTAN'), ('ITC', 'INDIA TOBACCO')"));
    // The highest serials are 2 for HUL and 1 for ITC, so the next free ones are 3 and 2. The
    // names SOAP and SODA share their first letters to give searches two hits.
    db.exec(QStringLiteral(
        "insert into productmaster (cmpid, mfgname, psrno, prodname, shortname, model, mrp, wr, rate, boxno) values "
        "('HUL', 'HINDUSTAN', 1, 'SOAP', 'SP', 'M1', '12', '10', '11', 'B1'), "
        "('HUL', 'HINDUSTAN', 2, 'SODA', 'SD', 'M2', '20', '18', '19', 'B2'), "
        "('ITC', 'INDIA TOBACCO', 1, 'TEA', 'T', 'M3', '30', '28', '29', 'B3')"));
}

} // namespace

// The first group of slots needs only a TestDb; the second group, from the activation test on,
// builds a ProductScreen.
class ProductTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serialNumbersPerCompany_data();
    void serialNumbersPerCompany();
    void saveChecks_data();
    void saveChecks();
    void savedRowHoldsTextsAndAWholeSerial();
    void updateFindsByCompanyAndSerial_data();
    void updateFindsByCompanyAndSerial();
    void findFillsNullColumns();
    void findWithoutCompanyKeepsTheSavedMaker();

    void activationDisablesSaveUpdateDelete();
    void addThenCompanyPickFillsTheNewProduct();
    void companyPickOutsideTheCodeColumnChangesNothing();
    void enterInTheCompanyListPicks();
    void productSearchListsProductsAndEscHides();
    void productPickLoadsAndEnablesUpdate();
    void pickThatNamesNoProductChangesNothing();
    void saveStoresEmptiesAndStaysDisabledUntilAdd();
    void refusedSaveKeepsEverything();
    void loadedProductUnchangedIsRefusedByName();
    void updateChangesTheLoadedProduct();
    void emptySerialIsRefusedOnUpdate();
    void cancelDisablesButKeepsTheText();
    void tabOrder();
};

void ProductTest::serialNumbersPerCompany_data()
{
    QTest::addColumn<QString>("cmpid");
    QTest::addColumn<qint64>("next");
    // HUL holds 1, 7 and 2, so the result is 7 + 1 = 8; the gap from 3 to 6 is not filled.
    QTest::newRow("highest plus one, gaps kept") << "HUL" << qint64(8);
    // ITC has no rows, and the 40 stored for DABUR must not count for it.
    QTest::newRow("first product of a company") << "ITC" << qint64(1);
    QTest::newRow("empty code") << "" << qint64(1);
}

void ProductTest::serialNumbersPerCompany()
{
    QFETCH(QString, cmpid);
    QFETCH(qint64, next);
    TestDb db;
    db.exec(QStringLiteral("insert into productmaster (cmpid, psrno, prodname) values "
                           "('HUL', 1, 'A'), ('HUL', 7, 'B'), ('HUL', 2, 'C'), ('DABUR', 40, 'D')"));
    QCOMPARE(nextProductSerial(db.store(), cmpid), next);
}

void ProductTest::saveChecks_data()
{
    QTest::addColumn<QString>("psrno");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("refusal");
    // An empty refusal marks the row that must be stored.
    QTest::newRow("new name and code") << "3" << "SALT" << "M9" << "";
    QTest::newRow("name taken, code new") << "3" << "SOAP" << "M9" << kNameUsed;
    // The name check ignores case, so soap collides with the stored SOAP.
    QTest::newRow("name taken in small letters") << "3" << "soap" << "M9" << kNameUsed;
    QTest::newRow("code taken, name new") << "3" << "SALT" << "M1" << kCodeUsed;
    // SODA is stored without a model, and an empty model counts as a code like any other; a second
    // product without one is therefore refused.
    QTest::newRow("both without code") << "3" << "SALT" << "" << kCodeUsed;
    QTest::newRow("empty serial") << "" << "SALT" << "M9" << "Product Sr. No must be a number";
    QTest::newRow("serial not a number") << "A3" << "SALT" << "M9" << "Product Sr. No must be a number";
    // A fraction passes as a number but not as a whole one, hence the different message.
    QTest::newRow("serial with a fraction") << "3.5" << "SALT" << "M9" << "Product Sr. No must be a whole number";
}

// Stores SOAP with code M1 and SODA with no code, then tries one more product. A refusal arrives
// as a UserError and must leave the rows unchanged; an accepted product adds exactly one row at
// the end.
void ProductTest::saveChecks()
{
    QFETCH(QString, psrno);
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(QString, refusal);
    TestDb db;
    saveProduct(db.store(), product(QStringLiteral("HUL"), QStringLiteral("1"), QStringLiteral("SOAP"), QStringLiteral("M1")));
    saveProduct(db.store(), product(QStringLiteral("HUL"), QStringLiteral("2"), QStringLiteral("SODA"), QString()));
    const QStringList before = products(db);
    try {
        const ActionResult result = saveProduct(db.store(), product(QStringLiteral("HUL"), psrno, name, model));
        // Reached only if saveProduct did not throw, so a row that expects a refusal must fail
        // here.
        QVERIFY2(refusal.isEmpty(), "refused input was stored");
        QCOMPARE(result.messages, QStringList{kSaved});
        // The first accepted row gives HUL|3|SALT|M9| with nothing after the last bar, because
        // product sets no rate.
        QCOMPARE(products(db), before + QStringList{QStringLiteral("HUL|%1|%2|%3|").arg(psrno, name, model)});
    } catch (const UserError& error) {
        QCOMPARE(error.text(), refusal);
        QCOMPARE(products(db), before);
    }
}

void ProductTest::savedRowHoldsTextsAndAWholeSerial()
{
    TestDb db;
    // The spaces around 12 must not stop the save; the column has to hold the integer 12, not the
    // text.
    ProductFields fields = product(QStringLiteral("HUL"), QStringLiteral(" 12 "), QStringLiteral("SALT"), QString());
    fields.rate = QStringLiteral("10.50");
    fields.boxno = QStringLiteral("07");
    saveProduct(db.store(), fields);
    // The comparisons with '' yield 1 only for an empty string. For NULL they would yield NULL, so
    // this tells the two apart. The rate 10.50 and the box number 07 keep their zeros because they
    // are stored as text.
    QCOMPARE(db.rows(QStringLiteral("select typeof(psrno), psrno, model = '', shortname = '', rate, boxno, mfgname "
                                    "from productmaster")),
             QStringList{QStringLiteral("integer|12|1|1|10.50|07|MAKER")});
}

void ProductTest::updateFindsByCompanyAndSerial_data()
{
    QTest::addColumn<QString>("cmpid");
    QTest::addColumn<QString>("psrno");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first company's first product")
        << "HUL" << "1"
        << QStringList{"HUL|1|SOAP BAR|M1X|99", "HUL|2|SODA|M2|19", "ITC|1|TEA|M3|29"};
    // Serial 1 exists in both companies, so an update that looked at the serial alone would change
    // the HUL row as well.
    QTest::newRow("other company, same serial")
        << "ITC" << "1"
        << QStringList{"HUL|1|SOAP|M1|11", "HUL|2|SODA|M2|19", "ITC|1|SOAP BAR|M1X|99"};
    // HUL has no serial 5, so all rows stay as they are; the message is the same as for an update
    // that found its product.
    QTest::newRow("no such product") << "HUL" << "5"
                                     << QStringList{"HUL|1|SOAP|M1|11", "HUL|2|SODA|M2|19", "ITC|1|TEA|M3|29"};
}

void ProductTest::updateFindsByCompanyAndSerial()
{
    QFETCH(QString, cmpid);
    QFETCH(QString, psrno);
    QFETCH(QStringList, after);
    TestDb db;
    stockCatalogue(db);
    ProductFields fields = product(cmpid, psrno, QStringLiteral("SOAP BAR"), QStringLiteral("M1X"));
    fields.rate = QStringLiteral("99");
    QCOMPARE(updateProduct(db.store(), fields).messages, QStringList{kUpdated});
    QCOMPARE(products(db), after);
}

// A row with only a name must still load. NULL becomes "0" in most fields but an empty text in
// model, mrp and boxno. The search ignores case yet needs the whole name: bare finds BARE, while
// BAR finds nothing.
void ProductTest::findFillsNullColumns()
{
    TestDb db;
    db.exec(QStringLiteral("insert into productmaster (prodname) values ('BARE')"));
    const std::optional<ProductFields> found = findProduct(db.store(), QStringLiteral("bare"));
    // Stops the test when nothing was found, since the lines below read through the optional.
    QVERIFY(found);
    const QStringList shown{found->cmpid, found->psrno, found->mfgName, found->prodname, found->shortName,
                            found->model, found->mrp, found->wr, found->rate, found->boxno};
    QCOMPARE(shown, (QStringList{"0", "0", "0", "BARE", "0", "", "", "0", "0", ""}));
    QVERIFY(!findProduct(db.store(), QStringLiteral("BAR")));
}

// The code GONE has no row in companymaster. The product must be found all the same, with the
// maker's name taken from its own row.
void ProductTest::findWithoutCompanyKeepsTheSavedMaker()
{
    TestDb db;
    db.exec(QStringLiteral("insert into productmaster (cmpid, mfgname, psrno, prodname) values ('GONE', 'OLD MAKER', 4, 'SALT')"));
    const std::optional<ProductFields> found = findProduct(db.store(), QStringLiteral("SALT"));
    QVERIFY(found);
    QCOMPARE(found->cmpid, QStringLiteral("GONE"));
    QCOMPARE(found->mfgName, QStringLiteral("OLD MAKER"));
    QCOMPARE(found->psrno, QStringLiteral("4"));
}

void ProductTest::activationDisablesSaveUpdateDelete()
{
    ProductScreen s;
    QVERIFY(!s.widget("Picture1")->isVisible());
    QVERIFY(!s.grid("MSHFlexGrid1")->isVisible());
    // Enables Command5 first, so that the activation below has a state to undo.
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

// Follows a new product from Command1 through the company pick. Code, maker and next serial are
// filled in, the panel closes and the focus moves on to the name box, while text already typed
// there stays.
void ProductTest::addThenCompanyPickFillsTheNewProduct()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text4", QStringLiteral("kept"));
    s.click("Command1");
    QVERIFY(s.widget("Picture1")->isVisible());
    // The keys below are sent straight to this box without a click, so the test first waits until
    // Command1 has moved the focus there.
    QTRY_VERIFY(s.box("Text19")->hasFocus());
    QCOMPARE(s.text("Text4"), QStringLiteral("KEPT"));
    QTest::keyClicks(s.box("Text19"), QStringLiteral("hin"));
    QCOMPARE(s.grid("MSHFlexGrid2")->dataRows(), 1);
    clickCell(s.grid("MSHFlexGrid2"), 1, 0);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.text("Text1"), QStringLiteral("HUL"));
    QCOMPARE(s.text("Text16"), QStringLiteral("HUL"));
    QCOMPARE(s.text("Text3"), QStringLiteral("HINDUSTAN"));
    // HUL already has serials 1 and 2, so the new product gets 3.
    QCOMPARE(s.text("Text2"), QStringLiteral("3"));
    QCOMPARE(s.text("Text19"), QStringLiteral("HIN"));
    QVERIFY(!s.widget("Picture1")->isVisible());
    QTRY_VERIFY(s.box("Text4")->hasFocus());
}

// Only the code in column 0 can be picked. A click on column 1 gives the message, leaves the
// product boxes empty and keeps the panel open for another try.
void ProductTest::companyPickOutsideTheCodeColumnChangesNothing()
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

void ProductTest::enterInTheCompanyListPicks()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click("Command1");
    QTest::keyClicks(s.box("Text19"), QStringLiteral("i"));
    // No cell is set beforehand, so Enter acts on the cell that is current after the search, which
    // belongs to ITC; its next serial is 1 + 1 = 2.
    s.pressEnterIn("MSHFlexGrid2");
    QCOMPARE(s.text("Text1"), QStringLiteral("ITC"));
    QCOMPARE(s.text("Text2"), QStringLiteral("2"));
    QVERIFY(!s.widget("Picture1")->isVisible());
}

// A click in Text1 does two things: it opens the product list and empties Text4. Typing then
// filters the list, so "s" leaves SOAP and SODA but not TEA.
void ProductTest::productSearchListsProductsAndEscHides()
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
    // Row 2 is SODA, as row 0 holds the headings and SOAP comes first.
    QCOMPARE(list->text(2, 1), QStringLiteral("SD"));
    QTest::keyClick(s.box("Text1"), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
}

// Picks the second match, so code that always loaded the first one would fail. Command2 becomes
// available, while Command5 stays disabled because Command1 was not used.
void ProductTest::productPickLoadsAndEnablesUpdate()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text1", QStringLiteral("so"));
    clickCell(s.grid("MSHFlexGrid1"), 2, 0);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    // Text15 and Text16 both show the short name SD after a product pick, whereas a company pick
    // puts the company code into Text16.
    QStringList shown;
    for (const char* name : kProductBoxes)
        shown << s.text(name);
    // Text1..Text8, Text15, Text16, Text17
    QCOMPARE(shown, (QStringList{"HUL", "2", "HINDUSTAN", "SODA", "M2", "20", "18", "19", "SD", "SD", "B2"}));
    QVERIFY(s.button("Command2")->isEnabled());
    QVERIFY(!s.button("Command5")->isEnabled());
    QVERIFY(!s.grid("MSHFlexGrid1")->isVisible());
}

// The clicked cell holds the short name SP, which is not the name of a product. Nothing is loaded,
// Command2 stays disabled and the list stays open.
void ProductTest::pickThatNamesNoProductChangesNothing()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text1", QStringLiteral("so"));
    // Set after the search is typed, since a click in Text1 empties this box.
    s.box("Text4")->setText(QStringLiteral("TYPED"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 1);
    QCOMPARE(s.fixture.messages.take(), QStringList{kWrong});
    QCOMPARE(s.text("Text1"), QStringLiteral("SO"));
    QCOMPARE(s.text("Text4"), QStringLiteral("TYPED"));
    QVERIFY(!s.button("Command2")->isEnabled());
    QVERIFY(s.grid("MSHFlexGrid1")->isVisible());
}

// Fills only some of the boxes after a company pick and saves. The boxes are emptied afterwards
// and Command5 is disabled, so a second click cannot store the product again; Command1 has to come
// first.
void ProductTest::saveStoresEmptiesAndStaysDisabledUntilAdd()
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
    QCOMPARE(s.fixture.messages.take(), QStringList{kSaved});
    QCOMPARE(products(s.fixture.db).last(), QStringLiteral("HUL|3|SALT|M7|8.5"));
    for (const char* name : kProductBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
    QVERIFY(!s.button("Command5")->isEnabled());
    // The panel's search text is not part of the product and outlives the save.
    QCOMPARE(s.text("Text19"), QStringLiteral("H"));
    s.click("Command1");
    QVERIFY(s.button("Command5")->isEnabled());
}

// X1 is not a number, so nothing is stored. The boxes and the enabled Command5 remain, which lets
// the user correct the serial and save again.
void ProductTest::refusedSaveKeepsEverything()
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

// Command1 comes first because a product pick alone does not enable Command5. Name TEA and code M3
// are both taken by the product's own row, and the message about the name is the one shown, so the
// name is checked before the code.
void ProductTest::loadedProductUnchangedIsRefusedByName()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click("Command1");
    s.type("Text1", QStringLiteral("tea"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
    s.click("Command5");
    QCOMPARE(s.fixture.messages.take(), QStringList{kNameUsed});
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 3);
    QCOMPARE(s.text("Text4"), QStringLiteral("TEA"));
}

// The changed product has serial 1, like SOAP of HUL, and only the ITC row may get the new rate.
// Success empties the boxes and disables Command2 until another pick.
void ProductTest::updateChangesTheLoadedProduct()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type("Text1", QStringLiteral("tea"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
    // The pick left 29 in the box; clearing it makes 31 the whole content.
    s.box("Text8")->clear();
    s.type("Text8", QStringLiteral("31"));
    s.click("Command2");
    QCOMPARE(s.fixture.messages.take(), QStringList{kUpdated});
    QCOMPARE(products(s.fixture.db), (QStringList{"HUL|1|SOAP|M1|11", "HUL|2|SODA|M2|19", "ITC|1|TEA|M3|31"}));
    QVERIFY(!s.button("Command2")->isEnabled());
    for (const char* name : kProductBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
}

// The serial is part of what identifies the row, so an update without it is refused before
// anything is written, and the loaded product stays in the boxes.
void ProductTest::emptySerialIsRefusedOnUpdate()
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

// Command6 only resets the buttons. The loaded texts stay, and so does the panel that Command1
// opened, because neither the product pick nor the cancel closes it.
void ProductTest::cancelDisablesButKeepsTheText()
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

// Tab skips disabled and hidden controls, so the state is prepared first. Command1 shows the
// panel, which brings Text19 and its list into the walk, and Command6 disables Command5, Command2
// and Command3 again.
void ProductTest::tabOrder()
{
    ProductScreen s;
    QTRY_VERIFY(s.box("Text1")->hasFocus());
    s.click("Command1");
    s.click("Command6");
    // Enabled by hand to take its place in the walk without a product pick, so the expected order
    // has Command2 but neither Command5 nor Command3.
    s.button("Command2")->setEnabled(true);
    QCOMPARE(s.tabWalk("Text1", 17),
             (QStringList{"Text16", "Text2", "Text3", "Text4", "Text15", "Text5", "Text6", "Text7", "Text8", "Text17",
                          "Command4", "Text19", "MSHFlexGrid2", "Command1", "Command2", "Command6", "Text1"}));
}

// Supplies main, which creates the QApplication that the widgets need before the first test runs.
QTEST_MAIN(ProductTest)
#include "tst_product.moc"
