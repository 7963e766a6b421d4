/*
 * Drives the product master form with simulated clicks and keys over a test database, then checks
 * box texts, button states, messages and stored rows. Tests that need products stock the catalogue
 * before their first search, then fill the boxes either by Add and a company pick or by a pick
 * from the product list, and only then save, update or cancel. ProductScreen collects the messages
 * in a list, while ScreenWithBoxes runs the same form over real message boxes that a timer
 * answers.
 */
#include "masterfixture.h"
#include "screens/masters/productcontrols.h"
#include "screens/masters/productscreen.h"
#include "shop/productfixture.h"

#include <QMessageBox>
#include <QTimer>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::productctl;

namespace {

// Expected when a pick lands outside the first column of either list.
const QString kWrong = QStringLiteral("Wrong Selection");

// The order counts: productPickLoadsAndEnablesUpdate reads the boxes in this order and compares
// them with a list of values by position.
const char* const kProductBoxes[] = {kCompanyCode, kSerial,        kMfgName,   kName,      kItemCode,
                                     kMrp,         kWholesaleRate, kSalesRate, kShortName, kCompanyShortName,
                                     kBoxNo};

using ProductScreen = ShownScreen<ProductMasterScreen>;

// The Product Master over the program's own message boxes, each answered with Enter as it opens.
struct ScreenWithBoxes {
    // The form is shown and activated first, and the timer starts last. The timer goes on firing
    // while a modal box holds up the click that opened it, so a test can click Save or Update in a
    // plain line and read the outcome on the next.
    ScreenWithBoxes()
    {
        screen.resize(screen.sizeHint());
        showActive(&screen);
        screen.activate();
        // Polls for whatever modal message box is open. The text is noted before the key is sent,
        // because Return closes the box. When no message box is active the tick does nothing.
        QObject::connect(&enter, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        enter.start(10);
    }

    TextBox* box(const char* name) const { return control<TextBox>(&screen, QLatin1String(name)); }
    void click(const char* name) const { QTest::mouseClick(control<QPushButton>(&screen, QLatin1String(name)), Qt::LeftButton); }
    // Sends real key presses after emptying the box, so the box's own key handling runs: "salt"
    // typed into the name box reads back as SALT. Setting the text directly would skip that.
    void type(const char* name, const QString& typed) const
    {
        box(name)->setFocus();
        box(name)->clear();
        QTest::keyClicks(box(name), typed);
    }

    // Members are built from top to bottom: the context refers to the fixture and the boxes, and
    // the screen to the context, so this order must stay. The context is given `boxes` and not the
    // fixture's own message list, which is why tests on this struct read `shown`.
    TestContext fixture;
    BoxMessages boxes;
    AppContext context{fixture.db.store(), boxes, fixture.dates, fixture.printer};
    ProductMasterScreen screen{context};
    QTimer enter;
    QStringList shown;
};

} // namespace

// Each test builds its own screen and database fixture, so none depends on what another has stored
// or on the order they run in.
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
    // Qt Test calls the function with the _data suffix first to fill a table, then runs the test
    // of the same name once for each row.
    void figuresAreCheckedBeforeAnythingIsWritten_data();
    void figuresAreCheckedBeforeAnythingIsWritten();
    void storedFiguresShowAsFigures_data();
    void storedFiguresShowAsFigures();
    void tabOrder();
};

// Runs on a catalogue that was not stocked, so opening the form and pressing Add must work without
// products.
void ProductScreenTest::activationDisablesSaveUpdateDelete()
{
    ProductScreen s;
    QVERIFY(!s.widget(kCompanyPanel)->isVisible());
    QVERIFY(!s.grid(kProductList)->isVisible());
    // Add enables Save, which gives the second activation something to undo. Without this step the
    // check below could pass on buttons that were disabled from the start.
    s.click(kAdd);
    QVERIFY(s.button(kSave)->isEnabled());
    s.screen.activate();
    for (const char* name : {kSave, kUpdate, kDelete})
        QVERIFY2(!s.button(name)->isEnabled(), name);
    for (const char* name : {kAdd, kCancel, kClose})
        QVERIFY2(s.button(name)->isEnabled(), name);
    // Widths are in twips, 1440 to the inch, so 3000 is a little over two inches whatever the
    // screen's resolution.
    QCOMPARE(s.grid(kProductList)->columnWidthTwips(0), 3000);
    QCOMPARE(s.grid(kCompanyList)->columnWidthTwips(1), 3000);
}

void ProductScreenTest::addThenCompanyPickFillsTheNewProduct()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    // Typed before Add to show that Add does not empty the boxes; the text comes back in capitals.
    s.type(kName, QStringLiteral("kept"));
    s.click(kAdd);
    QVERIFY(s.widget(kCompanyPanel)->isVisible());
    // Focus moves through the event loop, so the check retries instead of looking once.
    QTRY_VERIFY(s.box(kCompanySearch)->hasFocus());
    QCOMPARE(s.text(kName), QStringLiteral("KEPT"));
    QTest::keyClicks(s.box(kCompanySearch), QStringLiteral("hin"));
    QCOMPARE(s.grid(kCompanyList)->dataRows(), 1);
    // Row 0 of a grid holds the headings, so row 1 is the first match. Column 0 is the one that
    // accepts a pick.
    clickCell(s.grid(kCompanyList), 1, 0);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.text(kCompanyCode), QStringLiteral("HUL"));
    QCOMPARE(s.text(kCompanyShortName), QStringLiteral("HUL"));
    QCOMPARE(s.text(kMfgName), QStringLiteral("HINDUSTAN"));
    // The stocked catalogue already holds HUL products 1 and 2, so the new one is offered 3.
    QCOMPARE(s.text(kSerial), QStringLiteral("3"));
    // The pick hides the panel but leaves the search text in place.
    QCOMPARE(s.text(kCompanySearch), QStringLiteral("HIN"));
    QVERIFY(!s.widget(kCompanyPanel)->isVisible());
    QTRY_VERIFY(s.box(kName)->hasFocus());
}

void ProductScreenTest::companyPickOutsideTheCodeColumnChangesNothing()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click(kAdd);
    QTest::keyClicks(s.box(kCompanySearch), QStringLiteral("i"));
    // Same row as a valid pick, but column 1. The refusal must leave all product boxes empty, the
    // serial included, and keep the panel open for another try.
    clickCell(s.grid(kCompanyList), 1, 1);
    QCOMPARE(s.fixture.messages.take(), QStringList{kWrong});
    for (const char* name : kProductBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
    QVERIFY(s.widget(kCompanyPanel)->isVisible());
}

// Esc works differently on the two lists: the company panel stays open, whereas the product list
// hides, as productSearchListsProductsAndEscHides shows.
void ProductScreenTest::escKeepsTheCompanyPanelAndEnterPicks()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click(kAdd);
    QTest::keyClicks(s.box(kCompanySearch), QStringLiteral("i"));
    QTest::keyClick(s.box(kCompanySearch), Qt::Key_Escape);
    QVERIFY(s.widget(kCompanyPanel)->isVisible());
    s.pressEnterIn(kCompanyList);
    QCOMPARE(s.text(kCompanyCode), QStringLiteral("ITC"));
    // ITC has one stocked product, TEA with serial 1, so the next serial is 2.
    QCOMPARE(s.text(kSerial), QStringLiteral("2"));
    QVERIFY(!s.widget(kCompanyPanel)->isVisible());
}

void ProductScreenTest::productSearchListsProductsAndEscHides()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    // Set directly so that there is something to lose: clicking the company code box opens the
    // product list and empties the name.
    s.box(kName)->setText(QStringLiteral("EMPTIED BY THE CLICK"));
    QTest::mouseClick(s.box(kCompanyCode), Qt::LeftButton);
    QVERIFY(s.grid(kProductList)->isVisible());
    QCOMPARE(s.text(kName), QString());
    QTest::keyClicks(s.box(kCompanyCode), QStringLiteral("s"));
    Grid* list = s.grid(kProductList);
    QCOMPARE(list->text(0, 0), QStringLiteral("prodname"));
    QCOMPARE(list->text(0, 1), QStringLiteral("shortname"));
    // "s" matches SOAP and SODA but not TEA. SODA stands second, so its short name SD is in row 2.
    QCOMPARE(list->dataRows(), 2);
    QCOMPARE(list->text(2, 1), QStringLiteral("SD"));
    QTest::keyClick(s.box(kCompanyCode), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
}

void ProductScreenTest::productPickLoadsAndEnablesUpdate()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type(kCompanyCode, QStringLiteral("so"));
    // "so" leaves SOAP in row 1 and SODA in row 2, so this loads SODA.
    clickCell(s.grid(kProductList), 2, 0);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QStringList shown;
    for (const char* name : kProductBoxes)
        shown << s.text(name);
    // Text1..Text8, Text15, Text16, Text17
    QCOMPARE(shown, (QStringList{"HUL", "2", "HINDUSTAN", "SODA", "M2", "20", "18", "19", "SD", "SD", "B2"}));
    QVERIFY(s.button(kUpdate)->isEnabled());
    // Add was not pressed, so Save stays disabled: a loaded product can be changed but not stored
    // as new.
    QVERIFY(!s.button(kSave)->isEnabled());
    QVERIFY(!s.grid(kProductList)->isVisible());
}

void ProductScreenTest::pickThatNamesNoProductChangesNothing()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type(kCompanyCode, QStringLiteral("so"));
    // Filled after the search so that the refused pick would have something to overwrite.
    s.box(kName)->setText(QStringLiteral("TYPED"));
    // Column 1 shows the short name, which a pick does not accept; the product name is in column
    // 0.
    clickCell(s.grid(kProductList), 1, 1);
    QCOMPARE(s.fixture.messages.take(), QStringList{kWrong});
    QCOMPARE(s.text(kCompanyCode), QStringLiteral("SO"));
    QCOMPARE(s.text(kName), QStringLiteral("TYPED"));
    QVERIFY(!s.button(kUpdate)->isEnabled());
    QVERIFY(s.grid(kProductList)->isVisible());
}

// Only the name, item code and sales rate are entered by hand; the company pick supplies the
// company fields and the serial. The boxes left blank do not stop the save.
void ProductScreenTest::saveStoresEmptiesAndStaysDisabledUntilAdd()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click(kAdd);
    QTest::keyClicks(s.box(kCompanySearch), QStringLiteral("h"));
    clickCell(s.grid(kCompanyList), 1, 0);
    QTest::keyClicks(s.box(kName), QStringLiteral("salt"));
    s.type(kItemCode, QStringLiteral("m7"));
    s.type(kSalesRate, QStringLiteral("8.5"));
    s.click(kSave);
    QCOMPARE(s.fixture.messages.take(), QStringList{kProductSaved});
    // The fields are company code, serial, name, item code and sales rate. HUL had serials 1 and
    // 2, hence 3.
    QCOMPARE(products(s.fixture.db).last(), QStringLiteral("HUL|3|SALT|M7|8.5"));
    for (const char* name : kProductBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
    // Saving disables the button again, so a second product needs a fresh Add.
    QVERIFY(!s.button(kSave)->isEnabled());
    QCOMPARE(s.text(kCompanySearch), QStringLiteral("H"));
    s.click(kAdd);
    QVERIFY(s.button(kSave)->isEnabled());
}

void ProductScreenTest::refusedSaveKeepsEverything()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.click(kAdd);
    // The serial is typed by hand with no company picked, and the letter in it is enough to refuse
    // the save.
    s.type(kSerial, QStringLiteral("x1"));
    s.type(kName, QStringLiteral("salt"));
    s.click(kSave);
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Product Sr. No must be a number")});
    // Three is the number of stocked products, so nothing was added. The texts and the Save button
    // stay as they were, and the entry can be corrected and saved again.
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 3);
    QCOMPARE(s.text(kSerial), QStringLiteral("X1"));
    QCOMPARE(s.text(kName), QStringLiteral("SALT"));
    QVERIFY(s.button(kSave)->isEnabled());
}

void ProductScreenTest::loadedProductUnchangedIsRefusedByName()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    // Add comes first because it enables Save, and loading a product afterwards does not disable
    // it. Save then tries to store TEA a second time and is refused because the name is taken.
    s.click(kAdd);
    s.type(kCompanyCode, QStringLiteral("tea"));
    clickCell(s.grid(kProductList), 1, 0);
    s.click(kSave);
    QCOMPARE(s.fixture.messages.take(), QStringList{kProductNameUsed});
    QCOMPARE(s.fixture.db.count(QStringLiteral("productmaster")), 3);
    QCOMPARE(s.text(kName), QStringLiteral("TEA"));
}

void ProductScreenTest::updateChangesTheLoadedProduct()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type(kCompanyCode, QStringLiteral("tea"));
    clickCell(s.grid(kProductList), 1, 0);
    s.box(kSalesRate)->clear();
    s.type(kSalesRate, QStringLiteral("31"));
    s.click(kUpdate);
    QCOMPARE(s.fixture.messages.take(), QStringList{kProductUpdated});
    // Comparing all three rows shows that only the loaded product changed: TEA goes from 29 to 31,
    // and both HUL rows keep their values.
    QCOMPARE(products(s.fixture.db), (QStringList{"HUL|1|SOAP|M1|11", "HUL|2|SODA|M2|19", "ITC|1|TEA|M3|31"}));
    QVERIFY(!s.button(kUpdate)->isEnabled());
    for (const char* name : kProductBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
}

// A serial may not be blank on update, unlike a figure: an emptied MRP is accepted and stored
// empty in the table of figures further down.
void ProductScreenTest::emptySerialIsRefusedOnUpdate()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    s.type(kCompanyCode, QStringLiteral("tea"));
    clickCell(s.grid(kProductList), 1, 0);
    s.box(kSerial)->clear();
    s.click(kUpdate);
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Product Sr. No must be a number")});
    QCOMPARE(products(s.fixture.db), (QStringList{"HUL|1|SOAP|M1|11", "HUL|2|SODA|M2|19", "ITC|1|TEA|M3|29"}));
    QCOMPARE(s.text(kName), QStringLiteral("TEA"));
}

void ProductScreenTest::failedUpdateKeepsTheLoadedProduct()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    // Makes updates of this table fail in the database, so the form's own checks pass and the
    // error comes from the write itself.
    s.fixture.db.failUpdates(QStringLiteral("productmaster"));
    s.type(kCompanyCode, QStringLiteral("tea"));
    clickCell(s.grid(kProductList), 1, 0);
    s.box(kSalesRate)->setText(QStringLiteral("31"));
    s.click(kUpdate);
    const QStringList shown = s.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    // Only a part of the text is checked, because the message may carry more than the injected
    // words.
    QVERIFY2(shown.first().contains(QLatin1String("injected failure")), qPrintable(shown.first()));
    // The stored rate is still 29 while the box keeps 31, and Update stays enabled, so the user
    // can try again without typing anything anew.
    QCOMPARE(products(s.fixture.db).last(), QStringLiteral("ITC|1|TEA|M3|29"));
    QCOMPARE(s.text(kSalesRate), QStringLiteral("31"));
    QVERIFY(s.button(kUpdate)->isEnabled());
}

void ProductScreenTest::cancelDisablesButKeepsTheText()
{
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    // Add opens the company panel. Neither the product pick nor Cancel closes it, which the last
    // check relies on.
    s.click(kAdd);
    s.type(kCompanyCode, QStringLiteral("so"));
    clickCell(s.grid(kProductList), 1, 0);
    s.click(kCancel);
    for (const char* name : {kSave, kUpdate, kDelete})
        QVERIFY2(!s.button(name)->isEnabled(), name);
    QCOMPARE(s.text(kName), QStringLiteral("SOAP"));
    QVERIFY(s.widget(kCompanyPanel)->isVisible());
}

// Each row names the box to fill, the text typed, the message expected and the figures stored. An
// empty last column means that the entry is refused. With `update` true the row changes TEA;
// otherwise it adds SALT.
void ProductScreenTest::figuresAreCheckedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("stored"); // mrp|wr|rate of the product saved or changed
    const QString saved = kProductSaved;
    const QString updated = kProductUpdated;
    // 12.50 is stored as 12.5. MRP and wholesale rate stay blank, which leaves the two bars in
    // front.
    QTest::newRow("a figure, shortest form stored") << false << kSalesRate << "12.50" << saved << "||12.5";
    QTest::newRow("blanks skipped") << false << kMrp << " 1 20 " << saved << "120||";
    QTest::newRow("a negative figure") << false << kWholesaleRate << "-0.5" << saved << "|-0.5|";
    // Four decimals are the limit, and 12.34567 has five. It is refused and not rounded.
    QTest::newRow("a fifth decimal") << false << kSalesRate << "12.34567" << "Sales Rate has too many decimals" << "";
    QTest::newRow("a unit after the figure") << false << kMrp << "12kg" << "MRP must be a number" << "";
    QTest::newRow("letters") << false << kWholesaleRate << "abc" << "Wholesale Rate must be a number" << "";
    QTest::newRow("a decimal comma") << false << kSalesRate << "1,5" << "Sales Rate must be a number" << "";
    QTest::newRow("too large") << false << kMrp << "1e14" << "MRP is too large" << "";
    // This has five decimals as well, yet the message differs: cut to four places nothing but zero
    // would be left, whereas 12.34567 would still be a figure.
    QTest::newRow("too small") << false << kSalesRate << "0.00001" << "Sales Rate is too small" << "";
    // TEA starts as 30|28|29, so only the last figure changes, and 31.250 loses its trailing zero.
    QTest::newRow("update: a figure") << true << kSalesRate << "31.250" << updated << "30|28|31.25";
    QTest::newRow("update: emptied") << true << kMrp << "" << updated << "|28|29";
    QTest::newRow("update: a fifth decimal") << true << kSalesRate << "31.00001" << "Sales Rate has too many decimals"
                                             << "";
    QTest::newRow("update: letters") << true << kWholesaleRate << "X" << "Wholesale Rate must be a number" << "";
}

void ProductScreenTest::figuresAreCheckedBeforeAnythingIsWritten()
{
    QFETCH(bool, update);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, told);
    QFETCH(QString, stored);
    ScreenWithBoxes s;
    stockCatalogue(s.fixture.db);
    const QString figures = QStringLiteral("select mrp, wr, rate from productmaster where prodname = ?");
    const QString name = update ? QStringLiteral("TEA") : QStringLiteral("SALT");
    if (update) {
        s.type(kCompanyCode, QStringLiteral("tea"));
        clickCell(control<Grid>(&s.screen, QLatin1String(kProductList)), 1, 0);
    } else {
        s.click(kAdd);
        s.type(kCompanySearch, QStringLiteral("h"));
        clickCell(control<Grid>(&s.screen, QLatin1String(kCompanyList)), 1, 0);
        s.type(kName, QStringLiteral("salt"));
        s.type(kItemCode, QStringLiteral("m7"));
    }
    // Taken after the product is loaded or begun but before the figure is typed, so a refused
    // entry can be compared with exactly this state.
    const QStringList before = products(s.fixture.db);
    s.type(qPrintable(box), typed);
    // Read back from the box and not taken from `typed`, since a box can change what is typed, as
    // the serial box turns x1 into X1.
    const QString shownBefore = s.box(qPrintable(box))->text();
    s.click(update ? kUpdate : kSave);
    // Exactly one box may open, whether the entry is refused or accepted.
    QCOMPARE(s.shown, QStringList{told});
    // A refusal must leave no trace: the products are the same, the journal has no entry, the
    // texts are still in their boxes and the button can be pressed again.
    if (stored.isEmpty()) {
        QCOMPARE(products(s.fixture.db), before);
        QCOMPARE(s.fixture.db.count(QStringLiteral("journal")), 0);
        QCOMPARE(s.box(qPrintable(box))->text(), shownBefore);
        QCOMPARE(s.box(kName)->text(), name);
        QVERIFY(control<QPushButton>(&s.screen, QLatin1String(update ? kUpdate : kSave))->isEnabled());
        return;
    }
    QCOMPARE(s.fixture.db.rows(figures, {name}), QStringList{stored});
    // An accepted entry empties the box, for a save and an update alike.
    QCOMPARE(s.box(qPrintable(box))->text(), QString());
}

void ProductScreenTest::storedFiguresShowAsFigures_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a figure") << "12.5" << "12.5";
    QTest::newRow("trailing zeros") << "12.50" << "12.5";
    QTest::newRow("blanks") << " 1 20 " << "120";
    QTest::newRow("empty") << "" << "";
    // Rounded at the fourth decimal, where the 5 that follows lifts 12.3456 to 12.3457. Typing
    // such a figure is refused, but one already stored is still shown.
    QTest::newRow("a fifth decimal, rounded") << "12.34565" << "12.3457";
    // What an older program stored unchecked reads as its leading number, as a voucher line reads it.
    QTest::newRow("a unit after the figure") << "12kg" << "12";
    // There is no leading number here, so 0 is shown, while an empty value stays empty.
    QTest::newRow("letters") << "abc" << "0";
}

void ProductScreenTest::storedFiguresShowAsFigures()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    ProductScreen s;
    stockCatalogue(s.fixture.db);
    // Written straight to the table because the form would refuse values such as 12kg. The same
    // value goes into all three columns, so one pick tests each figure box.
    s.fixture.db.exec(QStringLiteral("update productmaster set mrp = ?, wr = ?, rate = ? where prodname = 'TEA'"),
                      {stored, stored, stored});
    s.type(kCompanyCode, QStringLiteral("tea"));
    clickCell(s.grid(kProductList), 1, 0);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE((QStringList{s.text(kMrp), s.text(kWholesaleRate), s.text(kSalesRate)}), (QStringList{shown, shown, shown}));
}

void ProductScreenTest::tabOrder()
{
    ProductScreen s;
    QTRY_VERIFY(s.box(kCompanyCode)->hasFocus());
    // Add opens the company panel, which brings its search box and list into the walk. Cancel
    // leaves the panel open but disables Save, so Save and Delete are missing from the expected
    // order.
    s.click(kAdd);
    s.click(kCancel);
    // Tab skips disabled widgets, so Update is enabled by hand to have its place checked.
    // Seventeen steps lead through the other sixteen stops and back to the company code.
    s.button(kUpdate)->setEnabled(true);
    QCOMPARE(
        s.tabWalk(kCompanyCode, 17),
        (QStringList{kCompanyShortName, kSerial, kMfgName, kName, kShortName, kItemCode, kMrp, kWholesaleRate,
                     kSalesRate, kBoxNo, kClose, kCompanySearch, kCompanyList, kAdd, kUpdate, kCancel, kCompanyCode}));
}

// The class is declared in a .cpp file, so the code moc generates for it has to be included at the
// end, after the class.
QTEST_MAIN(ProductScreenTest)
#include "tst_product_screen.moc"
