/*
 * Runs a SuggestionList against a product box and grid built from a small layout, then against the
 * party name list, which is read in pages. Each test builds its own ProductList, so database,
 * screen and recorded messages start fresh and no test depends on another. Typed keys are put in
 * capitals, the list reads the rows for that prefix into the grid, and a pick writes the name back
 * to the box, hides the panel and calls onPicked with the grid row. Row 0 of a grid is its
 * heading, so data rows count from 1.
 */
#include "screens/common/controls.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/screen.h"
#include "screens/common/suggestionlist.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/vouchers/vouchercontrols.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

namespace {

// The panel opens just under the product box: 2280 + 465 = 2745, and the panel's top is 2760. The
// grid has the panel as its parent, so hiding the panel takes the list with it.
const ControlSpec kLayout[] = {
    {.kind = ControlKind::Text, .name = kProduct, .left = 2640, .top = 2280, .width = 2175, .height = 465},
    {.kind = ControlKind::Text, .name = kQty, .left = 6240, .top = 2280, .width = 615, .height = 465},
    {.kind = ControlKind::Box, .name = kProductPanel, .left = 2640, .top = 2760, .width = 7935, .height = 3375, .hidden = true},
    {.kind = ControlKind::Grid, .name = kProductList, .width = 7935, .height = 3135, .parent = kProductPanel},
};

// A short list, read whole: the name and box number of the products whose name begins with the typed text.
TextRows productsBeginning(const Store& store, const QString& typed)
{
    // The typed text is bound as a value, so a quote in it cannot end the SQL string. There is no
    // ORDER BY; tests that address a row by number expect SOAP before soda, the order in which
    // they are inserted.
    QSqlQuery rows = store.query(QStringLiteral("select prodname, boxno from productmaster where prodname like ?"),
                                 typedPrefix(typed));
    return readRows(rows);
}

// A product list as the voucher screens have it: a container shown and hidden, pick column 0.
struct ProductList {
    explicit ProductList(bool focusListOnLeave = false)
    {
        // 'soda' is stored in lower case, so finding it by SO shows that case is ignored, and
        // picking it shows that the stored spelling reaches the box.
        fixture.db.exec(QStringLiteral(
            "INSERT INTO productmaster (prodname, psrno, boxno) VALUES ('SOAP', 1, 'B1'), ('soda', 2, 'B2'), ('TEA', 3, 'B3')"));
        upperCaseTyping(&screen);
        // onPicked captures this and records the grid row, so a ProductList has to stay where it
        // was built.
        list = new SuggestionList(fixture.context,
                                  {.searchBox = box(),
                                   .list = grid(),
                                   .shownPart = controls.widget(kProductPanel),
                                   .rows = productsBeginning,
                                   .focusListOnLeave = focusListOnLeave,
                                   .onPicked = [this](int row) { picked << row; }},
                                  &screen);
        screen.resize(screen.sizeHint());
        showActive(&screen);
    }

    TextBox* box() const { return controls.text(kProduct); }
    Grid* grid() const { return controls.grid(kProductList); }
    // isHidden() asks about the panel's own hidden state; isVisible() would also depend on whether
    // the screen around it is shown.
    bool shown() const { return !controls.widget(kProductPanel)->isHidden(); }

    // Members are built in this order: screen and controls come after the fixture because controls
    // take its dates and the screen, and the constructor body needs all of them.
    TestContext fixture;
    Screen screen{kSalesForm, QStringLiteral("Sales")};
    Controls controls{&screen, fixture.dates, kLayout};
    SuggestionList* list = nullptr;
    QList<int> picked;
};

} // namespace

class SuggestionListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typingListsThePrefixInEitherCase();
    void emptiedBoxKeepsTheLastRows();
    void escSearchesThenHides();
    void escInEmptyBoxDoesNothing();
    void clickInBoxShowsTheLastRows();
    // QTest finds the rows for wrongPicks by this _data name; renaming one without the other
    // breaks the pairing.
    void wrongPicks_data();
    void wrongPicks();
    void pickCopiesHidesAndFollowsUp();
    void enterPicks();
    void quotesAndPatternCharactersAreSafe();
    void leavingTheBoxMovesFocusIntoTheShownList();
    void partyListReadsInNameOrderPastItsFirstPage();
    void failedPageIsShown();
};

void SuggestionListTest::typingListsThePrefixInEitherCase()
{
    ProductList p;
    QVERIFY(!p.shown());
    QTest::keyClicks(p.box(), QStringLiteral("so"));
    // The box shows capitals, yet the search below still finds the lower-case soda as its second
    // row.
    QCOMPARE(p.box()->text(), QStringLiteral("SO"));
    QVERIFY(p.shown());
    QCOMPARE(p.grid()->text(0, 0), QStringLiteral("prodname"));
    QCOMPARE(p.grid()->dataRows(), 2);
    QCOMPARE(p.grid()->text(2, 0), QStringLiteral("soda"));
}

void SuggestionListTest::emptiedBoxKeepsTheLastRows()
{
    ProductList p;
    QTest::keyClicks(p.box(), QStringLiteral("t"));
    QTest::keyClick(p.box(), Qt::Key_Backspace);
    QCOMPARE(p.box()->text(), QString());
    QVERIFY(p.shown());
    // An empty prefix would match all three products. The one row left from "T" shows that
    // emptying the box does not read the list again.
    QCOMPARE(p.grid()->dataRows(), 1);
    QCOMPARE(p.grid()->text(1, 0), QStringLiteral("TEA"));
}

// Esc reads the list for the text now in the box before hiding it: after "S" the grid holds SOAP
// and soda, not the single TEA row that "t" had listed.
void SuggestionListTest::escSearchesThenHides()
{
    ProductList p;
    QTest::keyClicks(p.box(), QStringLiteral("t"));
    p.box()->setText(QStringLiteral("S"));
    QTest::keyClick(p.box(), Qt::Key_Escape);
    QVERIFY(!p.shown());
    QCOMPARE(p.grid()->dataRows(), 2);
    QCOMPARE(p.box()->text(), QStringLiteral("S"));
}

// With no text in the box Esc neither searches nor hides, so the panel opened by "t" stays open.
void SuggestionListTest::escInEmptyBoxDoesNothing()
{
    ProductList p;
    QTest::keyClicks(p.box(), QStringLiteral("t"));
    p.box()->clear();
    QTest::keyClick(p.box(), Qt::Key_Escape);
    QVERIFY(p.shown());
}

void SuggestionListTest::clickInBoxShowsTheLastRows()
{
    ProductList p;
    QTest::mouseClick(p.box(), Qt::LeftButton);
    QVERIFY(p.shown());
    // Nothing has been searched yet, so the click opens the panel on an empty list; a click shows
    // rows but does not read them.
    QCOMPARE(p.grid()->dataRows(), 0);
    QTest::keyClicks(p.box(), QStringLiteral("te"));
    QTest::keyClick(p.box(), Qt::Key_Escape);
    QVERIFY(!p.shown());
    // After Esc has hidden the panel, the click brings back the TEA row found for "TE" without
    // further typing.
    QTest::mouseClick(p.box(), Qt::LeftButton);
    QVERIFY(p.shown());
    QCOMPARE(p.grid()->text(1, 0), QStringLiteral("TEA"));
}

// Two ways to pick wrongly: a click outside pick column 0, and a pick while the list has no data
// row.
void SuggestionListTest::wrongPicks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column");
    QTest::newRow("second column") << "so" << 1;
    QTest::newRow("no data row") << "x" << 0;
}

void SuggestionListTest::wrongPicks()
{
    QFETCH(QString, typed);
    QFETCH(int, column);
    ProductList p;
    QTest::keyClicks(p.box(), typed);
    // "so" leaves rows to click, so column 1 of the first one is used. "x" matches nothing, so
    // there is no cell to click and pick() is called directly.
    if (p.grid()->dataRows() > 0)
        clickCell(p.grid(), 1, column);
    else
        p.list->pick();
    QCOMPARE(p.fixture.messages.shown, QStringList{QStringLiteral("Wrong Selection")});
    // A refused pick must change nothing: the typed text stays, the panel stays open and onPicked
    // is not called.
    QCOMPARE(p.box()->text(), typed.toUpper());
    QVERIFY(p.shown());
    QVERIFY(p.picked.isEmpty());
}

void SuggestionListTest::pickCopiesHidesAndFollowsUp()
{
    ProductList p;
    QTest::keyClicks(p.box(), QStringLiteral("so"));
    clickCell(p.grid(), 2, 0);
    // The name arrives as stored, in lower case; only typing is put in capitals, not text written
    // by a pick.
    QCOMPARE(p.box()->text(), QStringLiteral("soda"));
    QVERIFY(!p.shown());
    // Row 2 is the second data row, since the heading counts as row 0.
    QCOMPARE(p.picked, QList<int>{2});
    QVERIFY(p.fixture.messages.shown.isEmpty());
}

void SuggestionListTest::enterPicks()
{
    ProductList p;
    QTest::keyClicks(p.box(), QStringLiteral("so"));
    p.grid()->setFocus();
    // Enter picks the grid's current cell, so it is set to SOAP's row and to pick column 0 first.
    p.grid()->setCurrent(1, 0);
    QTest::keyClick(p.grid(), Qt::Key_Return);
    QCOMPARE(p.box()->text(), QStringLiteral("SOAP"));
    QCOMPARE(p.picked, QList<int>{1});
}

void SuggestionListTest::quotesAndPatternCharactersAreSafe()
{
    ProductList p;
    p.fixture.db.exec(QStringLiteral("INSERT INTO productmaster (prodname, psrno) VALUES ('O''BRIEN 50%', 9)"));
    // Becomes O'B in the box. The quote has to reach the query as plain text for O'BRIEN 50% to be
    // found.
    QTest::keyClicks(p.box(), QStringLiteral("o'b"));
    QCOMPARE(p.grid()->dataRows(), 1);
    QCOMPARE(p.grid()->text(1, 0), QStringLiteral("O'BRIEN 50%"));
    QTest::keyClicks(p.box(), QStringLiteral("'); drop table productmaster; --"));
    QCOMPARE(p.grid()->dataRows(), 0);
    // Three products from the fixture plus O'BRIEN make 4, so the SQL typed into the box was
    // searched for and not run.
    QCOMPARE(p.fixture.db.count(QStringLiteral("productmaster")), 4);
}

// With focusListOnLeave set, leaving the box sends the focus to the list, but only while the list
// is shown.
void SuggestionListTest::leavingTheBoxMovesFocusIntoTheShownList()
{
    ProductList p(true);
    TextBox* qty = p.controls.text(kQty);
    p.box()->setFocus();
    QTRY_VERIFY(p.box()->hasFocus());
    qty->setFocus();
    QTRY_VERIFY(p.box()->hasFocus() == false);
    QVERIFY(qty->hasFocus()); // the list is hidden: the focus goes where it was sent
    // Sending the keys straight to the box opens the list; the box is then focused again so that
    // it can be left a second time.
    QTest::keyClicks(p.box(), QStringLiteral("s"));
    p.box()->setFocus();
    qty->setFocus();
    QTRY_VERIFY(p.grid()->hasFocus());
}

// Parties stored in no order, more than a page of them, some in lower case; typed in lower case
// as the receipt screen keeps it.
void SuggestionListTest::partyListReadsInNameOrderPastItsFirstPage()
{
    ProductList p;
    const int parties = kFirstPageRows + 10;
    QStringList names;
    // Inserted from the highest number down while names are prepended, so names ends in ascending
    // order: "RAM 001", "ram 002", "RAM 003". An order that minded case would put all the capitals
    // first.
    for (int n = parties; n >= 1; --n) {
        const QString name = QStringLiteral("%1 %2").arg(n % 2 ? "RAM" : "ram").arg(n, 3, 10, QLatin1Char('0'));
        p.fixture.db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (?, ?)"), {n, name});
        names.prepend(name);
    }
    // Outside the prefix "ram", so it must not turn up after the last expected name.
    p.fixture.db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (900, 'RAVI')"));
    Grid* list = p.grid();
    SuggestionList partyList(p.fixture.context, partyNameList(p.controls.text(kQty), list));
    p.controls.text(kQty)->setText(QStringLiteral("ram"));
    partyList.search('M');
    // Only the first page is read by the search, though ten more names match.
    QCOMPARE(list->dataRows(), kFirstPageRows);
    QStringList listed;
    // Asking for a row past those read fetches the next page, so the loop reaches the whole list
    // and stops at the first empty cell.
    for (int row = 1; !list->text(row, 0).isEmpty(); ++row)
        listed << list->text(row, 0);
    QCOMPARE(listed, names);
}

// The database goes away while the list is scrolled: the user is told, once, and the list keeps
// the rows it has instead of ending as if it were the whole list.
void SuggestionListTest::failedPageIsShown()
{
    ProductList p;
    // Two full pages, so a second page is certainly there to be asked for when the table
    // disappears.
    for (int n = 1; n <= 2 * kFirstPageRows; ++n)
        p.fixture.db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (?, ?)"),
                          {n, QStringLiteral("RAM %1").arg(n, 3, 10, QLatin1Char('0'))});
    auto* list = new Grid(&p.screen); // the party list alone on it
    SuggestionList partyList(p.fixture.context, partyNameList(p.controls.text(kQty), list));
    p.controls.text(kQty)->setText(QStringLiteral("RAM"));
    partyList.search('M');
    QCOMPARE(list->dataRows(), kFirstPageRows);
    // Renaming the table makes the next page's query fail while the first page is already in the
    // grid.
    p.fixture.db.exec(QStringLiteral("ALTER TABLE suppliermaster RENAME TO suppliermaster_gone"));
    QCOMPARE(list->text(kFirstPageRows + 1, 0), QString());
    // A second request past the end must not bring up the message again.
    QCOMPARE(list->text(kFirstPageRows + 2, 0), QString());
    const QStringList shown = p.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QLatin1String("suppliermaster")), qPrintable(shown.first()));
    QCOMPARE(list->dataRows(), kFirstPageRows);
    // The last row of the first page is still there: names are numbered from 001, so row 64 holds
    // RAM 064.
    QCOMPARE(list->text(kFirstPageRows, 0), QStringLiteral("RAM 064"));
}

// QTEST_MAIN supplies main() and the application object. The class is declared in a .cpp file, so
// its moc output has to be included after it.
QTEST_MAIN(SuggestionListTest)
#include "tst_suggestionlist.moc"
