/*
 * Checks the controls that the program's screens share: text boxes, grids, a date picker and
 * message boxes, along with the model and the packed store for grid rows. Tests of laid-out
 * controls build a fresh screen from one small layout given in twips, while the grid, picker and
 * message tests make their object directly. Paged lists come from a test database and are compared
 * with known names or with the same rows read whole. Keys and clicks go through QTest, and tests
 * that depend on focus or scrolling first show and activate their window.
 */
#include "screens/accounts/ledgercontrols.h"
#include "screens/common/controls.h"
#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/messages.h"
#include "screens/common/screen.h"
#include "screens/common/textbox.h"
#include "screens/common/uppercase.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shop/lists/typeahead.h"
#include "support/gui.h"
#include "support/testdb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

namespace {

// Positions and sizes are in twips, 15 to a pixel, so left 3600 becomes x 240. The grid's 0, 0 is
// measured from its parent panel, not from the screen. Designated initialisers must follow the
// order in which ControlSpec declares its fields, so a new entry has to keep this order.
const ControlSpec kLayout[] = {
    {.kind = ControlKind::Label, .name = kTypeLabel, .left = 2760, .top = 240, .caption = "C/D"},
    {.kind = ControlKind::Text, .name = kType, .left = 3600, .top = 240, .width = 615, .height = 375},
    {.kind = ControlKind::Text, .name = kParty, .left = 3600, .top = 720, .width = 2535, .height = 405},
    {.kind = ControlKind::Box, .name = kProductPanel, .left = 2640, .top = 2760, .width = 7935, .height = 3375, .hidden = true},
    {.kind = ControlKind::Grid, .name = kProductList, .left = 0, .top = 0, .width = 7935, .height = 3135, .parent = kProductPanel},
    {.kind = ControlKind::Button, .name = kClose, .left = 2640, .top = 9120, .width = 1185, .height = 465,
     .caption = "&Close", .tip = "Close this form"},
    {.kind = ControlKind::Date, .name = ledgerctl::kFrom, .left = 7560, .top = 240, .width = 1455, .height = 375},
};

// The member order matters: members are initialised as declared, and controls is built from both
// screen and dates, so it has to come last.
struct Built {
    Screen screen{QStringLiteral("FormX"), QStringLiteral("Test screen")};
    DateFormat dates{QStringLiteral("MM/dd/yyyy")};
    Controls controls{&screen, dates, kLayout};
};

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controlsSitAtTheirTwipsPositions();
    void tabOrderFollowsTheList();
    void changeFiresForTypingAndForCode();
    void keyEventsCarryTheirCodes();
    void focusLostOnlyWithinTheScreen();
    void upperCasingReachesControlAndHandler();
    void upperCasingIsOptIn();
    void gridCopiesHeaderAndRows();
    void gridKeepsWidthsAcrossBinds();
    void gridShowsItsRowsWhenGivenThem_data();
    void gridShowsItsRowsWhenGivenThem();
    void pagedGridReadsAsTheWholeList_data();
    void pagedGridReadsAsTheWholeList();
    void pagedGridFetchesAsItIsScrolled();
    void pagesGrowUpToTheLongest();
    void packedRowsGiveBackEveryCell();
    void gridWithFixedColumn();
    void gridClickMovesTheCurrentCell();
    void datePickerStartsTodayWithFourDigitYear();
    void messageBoxesCarryTheProgramTitle();
    void questionsShowNoIconAndEnterPressesTheirDefault_data();
    void questionsShowNoIconAndEnterPressesTheirDefault();
};

void ControlsTest::controlsSitAtTheirTwipsPositions()
{
    Built b;
    // 3600, 240, 615 and 375 twips divided by 15 give 240, 16, 41 and 25 pixels.
    QCOMPARE(b.controls.text(kType)->geometry(), QRect(240, 16, 41, 25));
    QCOMPARE(b.controls.widget(kProductList)->parentWidget(), b.controls.widget(kProductPanel));
    QCOMPARE(b.controls.widget(kProductList)->pos(), QPoint(0, 0));
    QCOMPARE(b.controls.label(kTypeLabel)->text(), QStringLiteral("C/D"));
    QCOMPARE(b.controls.label(kTypeLabel)->pos(), QPoint(184, 16));
    QCOMPARE(b.controls.button(kClose)->toolTip(), QStringLiteral("Close this form"));
    // Asks isHidden() because the screen itself is never shown here: isVisible() would be false
    // for the controls that are not hidden too.
    QVERIFY(b.controls.widget(kProductPanel)->isHidden());
    // The screen is large enough for its whole layout, the hidden container included.
    const QSize size = b.screen.sizeHint();
    // The width is set by the hidden panel, (2640 + 7935) / 15 = 705 pixels, and the height by the
    // Close button, (9120 + 465) / 15 = 639.
    QVERIFY(size.width() >= (2640 + 7935) / 15 && size.height() >= (9120 + 465) / 15);
}

void ControlsTest::tabOrderFollowsTheList()
{
    Built b;
    // The order differs from the layout, where kParty comes before kClose, so the order of
    // creation alone would not pass.
    b.controls.setTabOrder({kType, kClose, kParty});
    QCOMPARE(b.controls.widget(kType)->nextInFocusChain(), b.controls.widget(kClose));
    QCOMPARE(b.controls.widget(kClose)->nextInFocusChain(), b.controls.widget(kParty));
}

void ControlsTest::changeFiresForTypingAndForCode()
{
    Built b;
    TextBox* box = b.controls.text(kParty);
    QSignalSpy changes(box, &TextBox::changed);
    QTest::keyClicks(box, QStringLiteral("ab"));
    box->setText(QStringLiteral("xyz"));
    box->clear();
    // Two typed letters, one setText() and one clear() make four; clear() counts because the box
    // still held "xyz".
    QCOMPARE(changes.count(), 4);
}

// The two signals speak different codes. A press reports a character code, so A without Shift
// gives 'a', Return 13 and Escape 27, and Shift, which types nothing, gives no press at all. A
// release reports the Qt key, Shift included.
void ControlsTest::keyEventsCarryTheirCodes()
{
    Built b;
    TextBox* box = b.controls.text(kParty);
    QList<int> pressed;
    QList<int> released;
    connect(box, &TextBox::keyPressed, [&](int code) { pressed << code; });
    connect(box, &TextBox::keyReleased, [&](int key) { released << key; });
    QTest::keyClick(box, Qt::Key_A);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_Shift);
    QCOMPARE(pressed, (QList<int>{'a', 13, 27}));
    QCOMPARE(released, (QList<int>{Qt::Key_A, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Shift}));
}

void ControlsTest::focusLostOnlyWithinTheScreen()
{
    Built b;
    // Keyboard focus is only given to a widget of the active window, so the screen has to be shown
    // and activated before setFocus() can take effect.
    showActive(&b.screen);
    TextBox* first = b.controls.text(kType);
    TextBox* second = b.controls.text(kParty);
    QSignalSpy lost(first, &TextBox::focusLost);
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    second->setFocus();
    // Focus moves inside the same window, from one box to the other, which is the case that must
    // be reported, and reported once.
    QTRY_COMPARE(lost.count(), 1);

    // Another window taking the focus is not a loss to another control of the screen.
    QSignalSpy secondLost(second, &TextBox::focusLost);
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    showActive(&other);
    other.setFocus();
    // A signal that should not come cannot be waited for, so the event loop runs for a moment to
    // let a late one arrive before the count is taken.
    QTest::qWait(20);
    QCOMPARE(secondLost.count(), 0);
}

// Both sides must see capitals: the text that ends up in the box and the code handed to
// keyPressed. Were only the text changed, a handler would still receive 's' for a typed s.
void ControlsTest::upperCasingReachesControlAndHandler()
{
    Built b;
    upperCaseTyping(&b.screen);
    TextBox* box = b.controls.text(kParty);
    QList<int> pressed;
    connect(box, &TextBox::keyPressed, [&](int code) { pressed << code; });
    QTest::keyClicks(box, QStringLiteral("sh1"));
    // The accented letter is sent as a ready-made event that carries its own text, which shows
    // that capitals are not limited to a to z.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(box, &accented);
    QCOMPARE(box->text(), QStringLiteral("SH1É"));
    // The digit passes through unchanged, and 0xC9 is the code of É.
    QCOMPARE(pressed, (QList<int>{'S', 'H', '1', 0xC9}));
    // Backspace must still edit the text while typing is being turned into capitals.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("SH1"));
}

void ControlsTest::upperCasingIsOptIn()
{
    Built b;
    TextBox* box = b.controls.text(kParty);
    // The same typing as in the test above, but without upperCaseTyping() on the screen, so the
    // letters stay small.
    QTest::keyClicks(box, QStringLiteral("sh"));
    QCOMPARE(box->text(), QStringLiteral("sh"));
}

void ControlsTest::gridCopiesHeaderAndRows()
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO productmaster (prodname, psrno, rate) VALUES ('SOAP', 1, '12.5'), ('SODA', 2, NULL)"));
    Grid grid;
    // With no rows there is no current data row, and row() gives 0, the number of the header row.
    QCOMPARE(grid.row(), 0);
    {
        // The query lives in its own block and is gone before the table is emptied below, so what
        // the grid gives back afterwards can only be its own copy.
        QSqlQuery q = db.store().query(QStringLiteral("select prodname, psrno as serial, rate from productmaster"));
        grid.setRows(readRows(q));
    }
    db.exec(QStringLiteral("DELETE FROM productmaster"));
    QCOMPARE(grid.columns(), 3);
    QCOMPARE(grid.dataRows(), 2);
    // Row 0 of text() is the header and data starts at row 1. The header takes the alias from the
    // query, "serial", not the column name psrno.
    QCOMPARE(grid.text(0, 1), QStringLiteral("serial"));
    QCOMPARE(grid.text(1, 0), QStringLiteral("SOAP"));
    QCOMPARE(grid.text(1, 2), QStringLiteral("12.5"));
    // The NULL rate of SODA reads as empty text.
    QCOMPARE(grid.text(2, 2), QString());
    QCOMPARE(grid.row(), 1);

    // The table is empty by now, so this result has column names but no rows. The header must
    // still appear, and the current row falls back from 1 to 0; clear() then takes the columns
    // away as well.
    QSqlQuery none = db.store().query(QStringLiteral("select prodname from productmaster"));
    grid.setRows(readRows(none));
    QCOMPARE(grid.text(0, 0), QStringLiteral("prodname"));
    QCOMPARE(grid.dataRows(), 0);
    QCOMPARE(grid.row(), 0);
    grid.clear();
    QCOMPARE(grid.columns(), 0);
}

void ControlsTest::pagedGridReadsAsTheWholeList_data()
{
    QTest::addColumn<int>("products");
    // Pages of 64, 64 and 128 rows end at 256.
    QTest::newRow("fewer than a page") << 3;
    // The sizes on a page edge are the delicate ones: the last page comes back full, so its length
    // alone does not tell that the list has ended.
    QTest::newRow("exactly the first page") << kFirstPageRows;
    QTest::newRow("exactly three pages") << 4 * kFirstPageRows;
    QTest::newRow("three pages and a bit") << 4 * kFirstPageRows + 7;
}

// Compares a grid that fetches by pages with one that holds the same list whole. Names come in
// pairs and fall as p rises: with three products, p = 0, 1, 2 gives (3 - p + 1) / 2 = 2, 1, 1, so
// P0002, P0001, P0001 are stored in that order. The psrno column tells tied rows apart, so a
// repeated or skipped one shows up.
void ControlsTest::pagedGridReadsAsTheWholeList()
{
    QFETCH(int, products);
    TestDb db;
    // Names given twice and stored out of order: pages must neither skip nor repeat a tied name.
    for (int p = 0; p < products; ++p)
        db.exec(QStringLiteral("INSERT INTO productmaster (prodname, psrno) VALUES (?, ?)"),
                {QStringLiteral("P%1").arg((products - p + 1) / 2, 4, 10, QLatin1Char('0')), p});
    Grid whole;
    // The rowid settles the order of tied names. Both grids need the same tie-breaker, or their
    // rows could not be compared one by one.
    QSqlQuery all = db.store().query(
        QStringLiteral("select prodname, psrno from productmaster where prodname like ? order by prodname, rowid"),
        {QStringLiteral("p%")});
    whole.setRows(readRows(all));
    Grid paged;
    // The pattern has a small p while the stored names begin with P; the checks below rely on both
    // queries matching without regard to case.
    paged.bindPaged(db.store(), namesBeginning(db.store(), QStringLiteral("prodname, psrno"), QStringLiteral("from productmaster"),
                                               QStringLiteral("prodname"), QStringLiteral("rowid"),
                                               {QStringLiteral("p%")}));
    QCOMPARE(paged.columns(), 2);
    QCOMPARE(paged.text(0, 1), QStringLiteral("psrno"));
    // Binding fetches the first page and no more, so a short list is complete at once and a longer
    // one stops at kFirstPageRows.
    QCOMPARE(paged.dataRows(), std::min(products, kFirstPageRows));
    QCOMPARE(paged.row(), 1);
    // Reading any row reads it as the whole list holds it; rows past the end are empty.
    for (int row = 1; row <= products + 1; ++row) {
        // Asking for a row beyond those held makes the grid fetch further pages. The last turn
        // asks for row products + 1, one past the end, and must get empty text.
        QCOMPARE(paged.text(row, 0), whole.text(row, 0));
        QCOMPARE(paged.text(row, 1), whole.text(row, 1));
    }
    QCOMPARE(paged.dataRows(), products);
    QCOMPARE(paged.text(1, 0), QStringLiteral("P0001"));
}

void ControlsTest::pagedGridFetchesAsItIsScrolled()
{
    TestDb db;
    // Twelve first pages, 768 rows named P0000 to P0767, are far more than one fetch brings in.
    const int products = 12 * kFirstPageRows;
    for (int p = 0; p < products; ++p)
        db.exec(QStringLiteral("INSERT INTO productmaster (prodname, psrno) VALUES (?, ?)"),
                {QStringLiteral("P%1").arg(p, 4, 10, QLatin1Char('0')), p});
    Grid grid;
    // The view is kept small so that the first page does not fit into it and there is something to
    // scroll.
    grid.resize(300, 200);
    grid.bindPaged(db.store(), PagedQuery{QStringLiteral("prodname"), QStringLiteral("from productmaster"), {},
                                          {QStringLiteral("prodname"), QStringLiteral("rowid")}});
    showActive(&grid);
    QCOMPARE(grid.dataRows(), kFirstPageRows);
    grid.scrollToBottom();
    // The view fetches in answer to being scrolled, so the count is polled until it grows.
    QTRY_VERIFY(grid.dataRows() > kFirstPageRows);
    // Row 1 holds P0000, so row 65, the first of the second page, holds P0064.
    QCOMPARE(grid.text(kFirstPageRows + 1, 0), QStringLiteral("P0064"));
    // A new binding starts from its own first page.
    grid.bindPaged(db.store(), namesBeginning(db.store(), QStringLiteral("prodname"), QStringLiteral("from productmaster"),
                                              QStringLiteral("prodname"), QStringLiteral("rowid"),
                                              {QStringLiteral("P01%")}));
    // P01% matches P0100 to P0199, a hundred names, so the new binding again stops at 64 rows;
    // rows left over from the old one would make the count larger.
    QCOMPARE(grid.dataRows(), kFirstPageRows);
    QCOMPARE(grid.text(1, 0), QStringLiteral("P0100"));
}

// A printout reads a long list through: pages grow with the rows fetched, so it takes few statements.
void ControlsTest::pagesGrowUpToTheLongest()
{
    // Keeps the size of each page the model asks for, in order.
    QList<int> asked;
    const qsizetype listed = 20000;
    GridModel model;
    qsizetype offset = 0;
    // Stands in for a database: returns the next numbers from offset on, at most count of them,
    // and moves offset past what it gave. Near the end the page comes out shorter than asked.
    model.setRows({QStringLiteral("n")}, {}, false, [&](int count) {
        asked << count;
        QVector<QStringList> page;
        for (qsizetype n = offset; n < std::min(listed, offset + count); ++n)
            page << QStringList{QString::number(n)};
        offset += page.size();
        return page;
    });
    model.fetchUpTo(listed);
    QCOMPARE(model.rowCount(), int(listed));
    QCOMPARE(model.cell(int(listed) - 1, 0), QString::number(listed - 1));
    // After the first 64, each page asks for as many rows as are already held, up to 4096. Eight
    // pages make 8192 rows and two more make 16384; the eleventh asks for 4096 but gets the last
    // 3616, and that short page ends the list.
    QCOMPARE(asked, (QList<int>{64, 64, 128, 256, 512, 1024, 2048, 4096, 4096, 4096, 4096}));
    QVERIFY(!model.canFetchMore({}));
}

// A grid keeps its rows packed; each cell comes back as it went in, whatever its length or letters.
void ControlsTest::packedRowsGiveBackEveryCell()
{
    // Awkward cells on purpose: an empty one between two others, a row with no cells, a text
    // longer than 255 characters, a euro sign that Latin-1 lacks, and a lone control character
    // that must not be taken for a mark between cells.
    const QVector<QStringList> rows = {{"SOAP", "", "12.5"},
                                       {},
                                       {QString(300, QLatin1Char('x')), "SÜSS ÉCLAIR €", QString(QChar(0x1F))},
                                       {"ONE"}};
    PackedRows packed;
    for (const QStringList& row : rows)
        packed.append(row);
    QCOMPARE(packed.size(), rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // The longest row has three cells, so column 3 lies past the end of all of them; a cell
        // that was never given reads as empty text.
        for (qsizetype c = 0; c < 4; ++c)
            QCOMPARE(packed.cell(r, c), c < rows.at(r).size() ? rows.at(r).at(c) : QString());
    }
    // Rows outside the store, one past the last and one before the first, give empty text too.
    QCOMPARE(packed.cell(4, 0), QString());
    QCOMPARE(packed.cell(-1, 0), QString());
    packed.clear();
    QCOMPARE(packed.size(), 0);
}

void ControlsTest::gridKeepsWidthsAcrossBinds()
{
    Grid grid;
    // The width is set while the grid has no columns yet, so it must be remembered and applied
    // once rows arrive: 3000 twips at 15 to a pixel are 200 pixels.
    grid.setColumnWidthTwips(0, 3000);
    grid.setRows(TextRows{{QStringLiteral("prodname"), QStringLiteral("stk")}, {{QStringLiteral("SOAP"), QStringLiteral("4")}}});
    QCOMPARE(grid.columnWidthTwips(0), 3000);
    QCOMPARE(grid.columnWidth(0), 200);
}

void ControlsTest::gridShowsItsRowsWhenGivenThem_data()
{
    QTest::addColumn<bool>("shownFirst");
    // The two rows differ only in whether the window is shown before or after setRows(); the same
    // checks must hold for both.
    QTest::newRow("given rows while hidden") << false;
    QTest::newRow("given rows once shown") << true;
}

// A list takes up its rows only when it is first shown or given rows: either way the view shows
// them, with the first cell current and the widths the screen set.
void ControlsTest::gridShowsItsRowsWhenGivenThem()
{
    QFETCH(bool, shownFirst);
    QWidget screen;
    screen.resize(400, 300);
    // The parent widget owns the grid and deletes it, so it is not deleted here.
    auto* grid = new Grid(&screen);
    grid->resize(300, 200);
    grid->setColumnWidthTwips(0, 3000);
    if (shownFirst)
        showActive(&screen);
    grid->setRows(TextRows{{QStringLiteral("prodname"), QStringLiteral("stk")}, {{QStringLiteral("SOAP"), QStringLiteral("4")}}});
    if (!shownFirst)
        showActive(&screen);
    QVERIFY(grid->model());
    QCOMPARE(grid->model()->rowCount(), 1);
    // The model numbers data rows from 0 and keeps the header apart, while the grid's row() counts
    // from 1: the single product is model row 0 and grid row 1.
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("prodname"));
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("4"));
    QCOMPARE(grid->row(), 1);
    QCOMPARE(grid->currentText(), QStringLiteral("SOAP"));
    QCOMPARE(grid->columnWidth(0), 200);
    // A valid rectangle means the view has really laid the cell out, not just taken the model.
    QVERIFY(grid->visualRect(grid->model()->index(0, 0)).isValid());
}

void ControlsTest::gridWithFixedColumn()
{
    Grid grid;
    // A fixed column puts a blank column 0 in front, in the header and in the rows alike, so the
    // first column of the query moves to column 1.
    grid.setFixedColumn(true);
    grid.setRows(TextRows{{QStringLiteral("prodname")}, {{QStringLiteral("SOAP")}}});
    QCOMPARE(grid.columns(), 2);
    QCOMPARE(grid.text(0, 0), QString());
    QCOMPARE(grid.text(0, 1), QStringLiteral("prodname"));
    QCOMPARE(grid.text(1, 0), QString());
    QCOMPARE(grid.text(1, 1), QStringLiteral("SOAP"));
}

void ControlsTest::gridClickMovesTheCurrentCell()
{
    Grid grid;
    grid.resize(400, 200);
    grid.setRows(TextRows{{QStringLiteral("a"), QStringLiteral("b")},
                          {{QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("3"), QStringLiteral("4")}}});
    showActive(&grid);
    int clicks = 0;
    QString clickedText;
    // Reads the current cell inside the handler, because screens act on the clicked row there: the
    // cell has to move before the signal is sent.
    connect(&grid, &Grid::clicked, [&] {
        ++clicks;
        clickedText = grid.currentText();
    });
    // Rows count from 1 below the header, so row 2, column 1 is the cell holding "4".
    clickCell(&grid, 2, 1);
    QCOMPARE(clicks, 1);
    QCOMPARE(clickedText, QStringLiteral("4"));
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.col(), 1);
    QList<int> keys;
    connect(&grid, &Grid::keyPressed, [&](int code) { keys << code; });
    QTest::keyClick(&grid, Qt::Key_Return);
    QTest::keyClick(&grid, Qt::Key_X);
    // Like the text box, the grid reports character codes: 13 for Return and 'x' for the letter.
    QCOMPARE(keys, (QList<int>{13, 'x'}));
}

void ControlsTest::datePickerStartsTodayWithFourDigitYear()
{
    const DateFormat dates(QStringLiteral("M/d/yyyy"));
    DatePicker picker(dates);
    QCOMPARE(picker.date(), QDate::currentDate());
    QCOMPARE(picker.displayFormat(), QStringLiteral("M/d/yyyy"));
    QVERIFY(picker.calendarPopup());
    // The picker's text must match what DateFormat writes for today, so that a date picked and a
    // date printed by the program look the same.
    QCOMPARE(picker.text(), dates.today());
}

void ControlsTest::messageBoxesCarryTheProgramTitle()
{
    BoxMessages boxes;
    QString title;
    QString text;
    // Starts as an icon the test does not expect, so the check below fails if the handler never
    // gets to read the box.
    QMessageBox::Icon icon = QMessageBox::Critical;
    // show() does not return until the box is closed. The timer is set beforehand, fires inside
    // the box's own event loop, reads what is shown and clicks Ok to let show() return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    boxes.show(QStringLiteral("Item Added successfully"), Messages::Icon::Information);
    QCOMPARE(title, QStringLiteral("ZELVOR"));
    QCOMPARE(text, QStringLiteral("Item Added successfully"));
    QCOMPARE(icon, QMessageBox::Information);

}

void ControlsTest::questionsShowNoIconAndEnterPressesTheirDefault_data()
{
    QTest::addColumn<bool>("defaultNo");
    QTest::addColumn<bool>("clickYes");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Enter on a Yes default") << false << false << true;
    QTest::newRow("Enter on a No default") << true << false << false;
    // Clicking Yes must win over a default of No, which shows that the answer comes from the
    // button pressed.
    QTest::newRow("Yes clicked on a No default") << true << true << true;
}

void ControlsTest::questionsShowNoIconAndEnterPressesTheirDefault()
{
    QFETCH(bool, defaultNo);
    QFETCH(bool, clickYes);
    QFETCH(bool, answer);
    BoxMessages boxes;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    // As with the plain message, the answer has to be queued before ask() is called, since ask()
    // waits for it. Return is sent to the box itself and not to a button, so the default button is
    // what decides.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        icon = box->icon();
        buttons = box->standardButtons();
        if (clickYes)
            box->button(QMessageBox::Yes)->click();
        else
            QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(boxes.ask(QStringLiteral("Are You Sure"), defaultNo ? Messages::Default::No : Messages::Default::Yes), answer);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No);
}

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
