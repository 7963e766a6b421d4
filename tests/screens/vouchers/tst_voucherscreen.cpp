/*
 * Drives the sales and purchase voucher screens through their widgets and checks what they show,
 * store and report. Most tests build a fresh screen over its own shop, key into the boxes or click
 * the grids, then compare box texts, focus, messages and table rows. The order of keying matters:
 * C or D in the type box starts a voucher, a product is picked from the list or by its item code,
 * and only then does Add store a line. Messages pile up until they are taken, so a test that
 * checks them takes them straight after the step that causes them. Where the two screens behave
 * differently, a "purchase" flag selects the expected result.
 */
#include "onscreen.h"
#include "screens/common/forms.h"
#include "screens/vouchers/vouchercontrols.h"

#include "screens/common/controls.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/entries.h"
#include "screens/vouchers/variant.h"
#include "screens/vouchers/voucherscreen.h"
#include "support/gui.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

// The slots ending in _data supply the rows for the test of the same name. The tests are
// independent of one another, since each makes its own shop.
class VoucherScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesMakeBothScreens();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void discountFieldsOnSalesOnly();
    void tabOrderStartsWithTheHeader();
    void keyingTheTypeStartsAVoucher_data();
    void keyingTheTypeStartsAVoucher();
    void onlyCOrDStartsAVoucher_data();
    void onlyCOrDStartsAVoucher();
    void activationResetsDateAndButtonsKeepsLines();
    void productListShowsStockAndRefusesOtherColumns();
    void productPickFillsTheLine_data();
    void productPickFillsTheLine();
    void otherKeysInTheProductList_data() { screens(); }
    void otherKeysInTheProductList();
    void itemCodeLookup();
    void amountIsQtyTimesRate_data();
    void amountIsQtyTimesRate();
    void addShowsTheLinesAndResets_data();
    void addShowsTheLinesAndResets();
    void failedAddKeepsTheLine();
};

// Makes every screen from the table of entries and checks that it agrees with its entry. Looking
// up the number box shows that a voucher screen was really built and not just a titled window.
void VoucherScreenTest::entriesMakeBothScreens()
{
    ScreenVoucherShop shop;
    const std::vector<ScreenEntry> entries = voucherScreens();
    QCOMPARE(entries.size(), size_t(2));
    for (const ScreenEntry& entry : entries) {
        // The made screen belongs to the caller, so a unique_ptr takes it. It is destroyed at the
        // end of each round, before the shop whose context it was given.
        std::unique_ptr<Screen> screen(entry.make(shop.context));
        QCOMPARE(screen->objectName(), entry.formName);
        QCOMPARE(screen->windowTitle(), entry.caption);
        QVERIFY(control<TextBox>(screen.get(), kNumber));
    }
    // The order of the entries is fixed as well: sales first, purchase second.
    QCOMPARE(entries.at(0).formName, kSalesForm);
    QCOMPARE(entries.at(1).caption, QStringLiteral("Purchase"));
}

// Positions and sizes are in twips. A width of 0 means that the size is not checked, which suits
// labels that fit their text. The caption counts only for labels and buttons, so it is left empty
// for boxes and grids. Captions are compared exactly as the screens spell them.
void VoucherScreenTest::controlsAtTheirPlaces_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::newRow("sales C/D") << false << kType << QRect(3600, 240, 615, 375) << "";
    QTest::newRow("sales number label") << false << kNumberLabel << QRect(4320, 240, 0, 0) << "Invoice No :";
    QTest::newRow("sales number") << false << kNumber << QRect(5280, 240, 1275, 375) << "";
    QTest::newRow("sales party list") << false << kPartyList << QRect(3600, 1080, 4335, 1695) << "";
    QTest::newRow("sales item code label") << false << kItemCodeLabel << QRect(4920, 1920, 0, 0) << "item code";
    QTest::newRow("sales product name") << false << kProduct << QRect(2640, 2280, 2175, 465) << "";
    QTest::newRow("sales add") << false << kAdd << QRect(9120, 2160, 705, 465) << "&Add";
    QTest::newRow("sales product list") << false << kProductPanel << QRect(2640, 2760, 7935, 3375) << "";
    QTest::newRow("sales lines") << false << kLines << QRect(2640, 2880, 7215, 4095) << "";
    QTest::newRow("sales cancel") << false << kCancel << QRect(7200, 9120, 1095, 495) << "C&ancel";
    QTest::newRow("purchase C/D label") << true << kTypeLabel << QRect(2520, 240, 0, 0) << "C/D";
    QTest::newRow("purchase number label") << true << kNumberLabel << QRect(4440, 240, 0, 0) << "Purchse Order No :";
    QTest::newRow("purchase number") << true << kNumber << QRect(6840, 240, 1275, 375) << "";
    QTest::newRow("purchase party list") << true << kPartyList << QRect(10320, 1080, 3855, 2055) << "";
    QTest::newRow("purchase item code label") << true << kItemCodeLabel << QRect(5760, 1920, 0, 0) << "Item code";
    QTest::newRow("purchase qty") << true << kQty << QRect(7200, 2280, 495, 465) << "";
    // A widget's position is relative to its parent, so 0, 0 here means the corner of the widget
    // that holds the grid, not of the screen.
    QTest::newRow("purchase list grid") << true << kProductList << QRect(0, 0, 7095, 3135) << "";
    QTest::newRow("purchase total") << true << kTotal << QRect(7080, 7080, 2175, 495) << "";
    QTest::newRow("purchase close") << true << kClose << QRect(3600, 7800, 1185, 465) << "&Close";
}

void VoucherScreenTest::controlsAtTheirPlaces()
{
    QFETCH(bool, purchase);
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    OnScreen s(purchase);
    QWidget* widget = control<QWidget>(s.screen.get(), name);
    QVERIFY(widget);
    // The expected numbers go through the same conversion from twips, so the table does not depend
    // on how many pixels a twip makes. Each coordinate is converted on its own, as is each side of
    // the size.
    QCOMPARE(widget->pos(), QPoint(pixelsFromTwips(twips.x()), pixelsFromTwips(twips.y())));
    if (twips.width() > 0)
        QCOMPARE(widget->size(), QSize(pixelsFromTwips(twips.width()), pixelsFromTwips(twips.height())));
    // The cast gives null for any other kind of widget, so the caption is compared only where
    // there is one.
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), caption);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), caption);
}

// The discount boxes do not exist at all on the purchase screen; they are not merely hidden. Code
// shared by both screens must therefore check for a discount before it touches them.
void VoucherScreenTest::discountFieldsOnSalesOnly()
{
    OnScreen sales(false);
    OnScreen purchase(true);
    for (const char* name : {kDiscount, kDiscountAmount, kGrandTotal, kGrandTotalLabel}) {
        QVERIFY(sales.screen->findChild<QWidget*>(QLatin1String(name)));
        QVERIFY(!purchase.screen->findChild<QWidget*>(QLatin1String(name)));
    }
    QCOMPARE(sales.button(kClose)->toolTip(), QStringLiteral("Close this form"));
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // because of a hidden parent. The lists and key boxes must start hidden in their own right.
    QVERIFY(sales.widget(kCompanyId)->isHidden());
    QVERIFY(sales.widget(kSerialLabel)->isHidden());
    QVERIFY(sales.widget(kProductPanel)->isHidden());
    QVERIFY(purchase.widget(kPartyList)->isHidden());
}

void VoucherScreenTest::tabOrderStartsWithTheHeader()
{
    OnScreen s(false);
    QVERIFY(s.hasFocus(kType));
    QStringList order;
    // Follows Qt's focus chain from the type box and collects the first six named widgets.
    // Nameless widgets and Qt's own inner parts, whose names begin with qt_, are in the chain too
    // and are passed over. The product list counts although it is hidden at this point, because
    // the chain includes hidden widgets.
    for (QWidget* w = s.widget(kType); order.size() < 6; w = w->nextInFocusChain()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            order << w->objectName();
    }
    QCOMPARE(order, (QStringList{kType, kParty, kProduct, kProductList, kQty, kAdd}));
}

// Numbers run separately for C and D. The sales book holds D 1 and C 9, so the next D is 2 and not
// 10; the purchase book holds D 5, so the next is 6.
void VoucherScreenTest::keyingTheTypeStartsAVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sales") << false << "2";
    QTest::newRow("purchase") << true << "6";
}

// Fills the screen with leftovers and then types the type, to show what a new voucher clears and
// what it leaves alone.
void VoucherScreenTest::keyingTheTypeStartsAVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(QString, expected);
    OnScreen s(purchase);
    s.shop.db.exec(QStringLiteral("insert into salesmain (invoice, trans) values (1, 'D'), (9, 'C')"));
    s.shop.db.exec(QStringLiteral("insert into purchasemain (pono, trans) values (5, 'D')"));
    // Every box gets the same leftover text, so a box that was not cleared is easy to tell from
    // one that was.
    for (const char* name : {kParty, kProduct, kQty, kRate, kTotal, kItemCode, kCompanyId})
        s.box(name)->setText(QStringLiteral("OLD"));
    s.grid(kLines)->setRows(TextRows{{QStringLiteral("Item")}, {{QStringLiteral("OLD")}}});
    s.type(kType, QStringLiteral("d"));
    QCOMPARE(s.text(kType), QStringLiteral("D"));
    QVERIFY(s.shop.messages.shown.isEmpty());
    QVERIFY(s.hasFocus(kParty));
    QCOMPARE(s.text(kNumber), expected);
    for (const char* name : {kParty, kProduct, kQty, kRate, kAmount, kTotal})
        QCOMPARE(s.text(name), QString());
    // The item code and company boxes are not cleared by starting a voucher, so their old text is
    // still expected.
    QCOMPARE(s.text(kItemCode), QStringLiteral("OLD"));
    QCOMPARE(s.text(kCompanyId), QStringLiteral("OLD"));
    // Nothing of it is stored yet, so there is nothing to print.
    QVERIFY(s.enabled(kAdd) && !s.enabled(kPrint));
    QVERIFY(!s.enabled(kEndInventory) && !s.enabled(kCancel));
    // The lines grid loses its headings as well as its rows, hence no columns at all.
    QCOMPARE(s.grid(kLines)->columns(), 0);
}

// "startedFirst" begins a voucher with c before the key under test, "selectFirst" selects the
// box's text so that the key replaces it, "type" is what the box shows afterwards and "stored" is
// what an Add leaves in the lines table. An empty "stored" also marks the keys that must not start
// a voucher.
void VoucherScreenTest::onlyCOrDStartsAVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("startedFirst");
    QTest::addColumn<bool>("selectFirst");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("stored");
    const QStringList none;
    for (const bool purchase : {false, true}) {
        const char* book = purchase ? "purchase" : "sales";
        QTest::addRow("%s: Backspace in an empty box", book) << purchase << false << false << int(Qt::Key_Backspace) << "" << none;
        QTest::addRow("%s: Delete over a selected C", book) << purchase << true << true << int(Qt::Key_Delete) << "" << none;
        // A modifier released alone (the Ctrl of Ctrl+Q) is no keying of the type: nothing happens.
        QTest::addRow("%s: Shift in an empty box", book) << purchase << false << false << int(Qt::Key_Shift) << "" << none;
        QTest::addRow("%s: Ctrl in an empty box", book) << purchase << false << false << int(Qt::Key_Control) << ""
                                                        << none;
        // The X stays in the box for the clerk to see and correct; it is refused as a type, not as
        // a character.
        QTest::addRow("%s: X over a selected C", book) << purchase << true << true << int(Qt::Key_X) << "X" << none;
        QTest::addRow("%s: c", book) << purchase << false << false << int(Qt::Key_C) << "C" << QStringList{"1|C|SOAP"};
        QTest::addRow("%s: d", book) << purchase << false << false << int(Qt::Key_D) << "D" << QStringList{"1|D|SOAP"};
    }
}

// Only C or D in "C/D" starts a voucher. Anything else starts nothing, says so (a modifier key alone
// says nothing) and keeps the focus there; an Add then stores nothing, not even on a voucher started before.
void VoucherScreenTest::onlyCOrDStartsAVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(bool, startedFirst);
    QFETCH(bool, selectFirst);
    QFETCH(int, key);
    QFETCH(QString, type);
    QFETCH(QStringList, stored);
    OnScreen s(purchase);
    // This voucher gives the key something to spoil: its number 1 and its party must still be on
    // view after a wrong key, yet an Add must no longer post to it.
    if (startedFirst) {
        s.type(kType, QStringLiteral("c"));
        QCOMPARE(s.text(kNumber), QStringLiteral("1"));
        s.box(kParty)->setText(QStringLiteral("RAVI"));
    }
    s.box(kType)->setFocus();
    if (selectFirst)
        s.box(kType)->selectAll();
    QTest::keyClick(s.box(kType), Qt::Key(key));
    QCOMPARE(s.text(kType), type);
    // The expectations below all follow from these two flags: a start moves the focus to the party
    // and says nothing, a modifier says nothing but keeps the focus, and any other key brings the
    // message and keeps the focus.
    const bool starts = !stored.isEmpty();
    const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control;
    QCOMPARE(s.shop.messages.take(), starts || modifier ? QStringList() : QStringList{QStringLiteral("Enter C/D only")});
    QVERIFY(s.hasFocus(starts ? kParty : kType));
    QCOMPARE(s.text(kNumber), starts || startedFirst ? QStringLiteral("1") : QString());
    // What an earlier start showed stays as it was.
    QCOMPARE(s.text(kParty), startedFirst ? QStringLiteral("RAVI") : QString());
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    s.button(kAdd)->click();
    // Add is silent if no voucher was ever started, since the button is still disabled and the
    // click does nothing. After an earlier start the button is enabled, so Add itself has to look
    // at the type box and refuse with the same message.
    if (!starts)
        QCOMPARE(s.shop.messages.take(), startedFirst ? QStringList{QStringLiteral("Enter C/D only")} : QStringList());
    const QString& number = s.variant.book.numberColumn;
    QCOMPARE(s.shop.db.rows(QStringLiteral("select %1, trans, prodname from %2").arg(number, s.variant.book.lineTable)),
             stored);
    // Each expected line belongs to a voucher of its own, so the number of headers equals the
    // number of lines: 1 after a start, otherwise 0.
    QCOMPARE(s.shop.db.count(s.variant.book.headerTable), int(stored.size()));
}

// Coming back to the screen sets the date to today and disables the four buttons, but the lines,
// total and type stay on view. The date is first set to another day, because otherwise a date left
// untouched would look the same as one that was reset.
void VoucherScreenTest::activationResetsDateAndButtonsKeepsLines()
{
    OnScreen s(true);
    QCOMPARE(s.text(kDate), s.shop.dates.today());
    for (const char* name : {kAdd, kEndInventory, kPrint, kCancel})
        QVERIFY(!s.enabled(name));
    QCOMPARE(s.grid(kLines)->columnWidthTwips(0), 3000);
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("te"), QStringLiteral("2"));
    s.button(kAdd)->click();
    s.box(kDate)->setText(QStringLiteral("01/01/2000"));
    s.screen->activate();
    QCOMPARE(s.text(kDate), s.shop.dates.today());
    for (const char* name : {kAdd, kEndInventory, kPrint, kCancel})
        QVERIFY(!s.enabled(name));
    // The one line added was 2 x 45 = 90, and both it and its total survive the activation.
    QCOMPARE(s.grid(kLines)->dataRows(), 1);
    QCOMPARE(s.text(kTotal), QStringLiteral("90"));
    QCOMPARE(s.text(kType), QStringLiteral("C"));
    QVERIFY(s.hasFocus(kType));
}

// Only the name column of the product list picks a product. A click on another column gives a
// message and leaves the list open, the typed text in place and the line unfilled.
void VoucherScreenTest::productListShowsStockAndRefusesOtherColumns()
{
    OnScreen s(false);
    s.type(kProduct, QStringLiteral("so"));
    QVERIFY(!s.widget(kProductPanel)->isHidden());
    Grid* list = s.grid(kProductList);
    QCOMPARE(list->columnWidthTwips(0), 3000);
    QStringList headers;
    // Row 0 holds the headings, so the data starts at row 1 in this grid and in the clicks on it.
    for (int c = 0; c < list->columns(); ++c)
        headers << list->text(0, c);
    QCOMPARE(headers, (QStringList{"prodname", "stk", "boxno", "cmpid", "psrno"}));
    QCOMPARE(list->dataRows(), 2);
    QStringList stock;
    for (int r = 1; r <= 2; ++r)
        stock << list->text(r, 0) + QLatin1Char('=') + list->text(r, 1);
    // Sorted because the test makes no claim about the order of the list. SODA is offered with an
    // empty stock figure, so a product without stock can still be picked.
    stock.sort();
    QCOMPARE(stock, (QStringList{"SOAP=10", "SODA="}));
    // Column 1 is the stock figure, not the name.
    clickCell(list, 1, 1);
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Wrong Selection")});
    QVERIFY(!s.widget(kProductPanel)->isHidden());
    QCOMPARE(s.text(kProduct), QStringLiteral("SO"));
    QCOMPARE(s.text(kRate), QString());
}

void VoucherScreenTest::productPickFillsTheLine_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("sales click") << false << false;
    QTest::newRow("sales enter") << false << true;
    QTest::newRow("purchase click") << true << false;
    QTest::newRow("purchase enter") << true << true;
}

// The quantity is typed before the product is picked, the reverse of the usual order. The pick
// must keep it and work out the amount at once: 3 x 45 = 135.
void VoucherScreenTest::productPickFillsTheLine()
{
    QFETCH(bool, purchase);
    QFETCH(bool, byEnter);
    OnScreen s(purchase);
    s.type(kQty, QStringLiteral("3"));
    s.type(kProduct, QStringLiteral("tea"));
    Grid* list = s.grid(kProductList);
    if (byEnter) {
        list->setFocus();
        // Enter picks from the current cell, so it has to stand on the name column of the first
        // data row.
        list->setCurrent(1, 0);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        clickCell(list, 1, 0);
    }
    QVERIFY(s.shop.messages.shown.isEmpty());
    QVERIFY(s.widget(kProductPanel)->isHidden());
    QCOMPARE(s.text(kProduct), QStringLiteral("TEA"));
    QCOMPARE(s.text(kItemCode), QStringLiteral("T1"));
    QCOMPARE(s.text(kCompanyId), QStringLiteral("TAT"));
    QCOMPARE(s.text(kSerial), QStringLiteral("1"));
    QCOMPARE(s.text(kRate), QStringLiteral("45"));
    // The quantity typed before the pick is priced at the picked product's rate.
    QCOMPARE(s.text(kQty), QStringLiteral("3"));
    QCOMPARE(s.text(kAmount), QStringLiteral("135"));
    // The hidden list hands the focus on to "Qty" in tab order on both screens.
    QVERIFY(s.hasFocus(kQty));
}

// Enter on a column other than the name is refused just as a click is. Any other key is where the
// screens differ: on purchase it moves the focus to the quantity, on sales the focus stays in the
// list. Neither picks a product or closes the list.
void VoucherScreenTest::otherKeysInTheProductList()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    s.type(kProduct, QStringLiteral("s"));
    Grid* list = s.grid(kProductList);
    list->setFocus();
    list->setCurrent(1, 1);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Wrong Selection")});
    QVERIFY(s.hasFocus(kProductList));
    QTest::keyClick(list, Qt::Key_X);
    QCOMPARE(s.hasFocus(kQty), purchase);
    QCOMPARE(s.hasFocus(kProductList), !purchase);
    QVERIFY(!s.widget(kProductPanel)->isHidden());
    QCOMPARE(s.text(kProduct), QStringLiteral("S"));
}

// An unknown code leaves the focus where it is, without a message, so the clerk can type again. A
// known one fills the line and goes on to the quantity; it is found although it is typed in small
// letters, and the product list stays closed.
void VoucherScreenTest::itemCodeLookup()
{
    OnScreen s(false);
    s.type(kItemCode, QStringLiteral("zz"));
    QTest::keyClick(s.box(kItemCode), Qt::Key_Return);
    QVERIFY(s.hasFocus(kItemCode));
    QCOMPARE(s.text(kProduct), QString());
    s.box(kItemCode)->clear();
    s.type(kItemCode, QStringLiteral("s2"));
    QTest::keyClick(s.box(kItemCode), Qt::Key_Return);
    QVERIFY(s.hasFocus(kQty));
    QCOMPARE(s.text(kProduct), QStringLiteral("SODA"));
    QCOMPARE(s.text(kCompanyId), QStringLiteral("HUL"));
    QCOMPARE(s.text(kSerial), QStringLiteral("2"));
    QCOMPARE(s.text(kRate), QStringLiteral("10"));
    QVERIFY(s.widget(kProductPanel)->isHidden());
    QVERIFY(s.shop.messages.shown.isEmpty());
}

// "amount" is expected at the row's own rate and "at75" after the rate is changed to 75, for
// example 2.5 x 10 = 25 and then 2.5 x 75 = 187.5. Text is read as far as it is a number, so 4kg
// counts as 4, and an empty box counts as 0.
void VoucherScreenTest::amountIsQtyTimesRate_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("at75");
    QTest::newRow("fraction") << "12.5" << "3" << "37.5" << "225";
    QTest::newRow("half quantity") << "10" << "2.5" << "25" << "187.5";
    QTest::newRow("no rate") << "" << "3" << "0" << "225";
    QTest::newRow("letters after number") << "10" << "4kg" << "40" << "300";
    QTest::newRow("no quantity") << "10" << "" << "0" << "0";
}

// The rate is typed by hand without picking a product, so the amount depends on these two boxes
// alone.
void VoucherScreenTest::amountIsQtyTimesRate()
{
    QFETCH(QString, rate);
    QFETCH(QString, qty);
    QFETCH(QString, amount);
    QFETCH(QString, at75);
    OnScreen s(false);
    s.type(kRate, rate);
    s.type(kQty, qty);
    QCOMPARE(s.text(kAmount), amount);
    // The amount follows the rate as it follows the quantity: a changed rate posts no stale amount.
    s.box(kRate)->selectAll();
    // The rate is typed key by key over the selected text, so the amount has to be worked out
    // again as the clerk types, without Enter or leaving the box.
    QTest::keyClicks(s.box(kRate), QStringLiteral("75"));
    QCOMPARE(s.text(kAmount), at75);
}

// The same line brings different messages and a different first heading on each screen. The texts
// are compared exactly, including a leading space and the spelling.
void VoucherScreenTest::addShowsTheLinesAndResets_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("sales") << false << "Item" << QStringList{"balance counted", "Party transcation completed"};
    QTest::newRow("first purchase") << true << "prodname"
                                    << QStringList{" stock added successfully", "Party transcation completed"};
}

// Keys one D line and checks everything Add does after it: the messages, the lines grid, the
// total, the cleared boxes, the focus and the stored header.
void VoucherScreenTest::addShowsTheLinesAndResets()
{
    QFETCH(bool, purchase);
    QFETCH(QString, heading);
    QFETCH(QStringList, messages);
    OnScreen s(purchase);
    s.type(kType, QStringLiteral("d"));
    s.type(kParty, QStringLiteral("ravi"));
    s.keyLine(QStringLiteral("te"), QStringLiteral("2"));
    QCOMPARE(s.text(kAmount), QStringLiteral("90"));
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), messages);
    Grid* lines = s.grid(kLines);
    QCOMPARE(lines->text(0, 0), heading);
    QCOMPARE(lines->text(1, 0), QStringLiteral("TEA"));
    // Column 3 of the lines grid is the amount, 2 x 45 = 90.
    QCOMPARE(lines->text(1, 3), QStringLiteral("90"));
    QCOMPARE(lines->columnWidthTwips(0), 2800);
    QCOMPARE(s.text(kTotal), QStringLiteral("90"));
    for (const char* name : {kProduct, kQty, kRate, kItemCode, kAmount})
        QCOMPARE(s.text(name), QString());
    // Add empties the line's visible boxes but not the company box. The party stays too, and the
    // focus returns to the product, so the next line of the same voucher can be keyed straight
    // away.
    QCOMPARE(s.text(kCompanyId), QStringLiteral("TAT"));
    QCOMPARE(s.text(kParty), QStringLiteral("RAVI"));
    QVERIFY(s.hasFocus(kProduct));
    for (const char* name : {kAdd, kEndInventory, kPrint, kCancel})
        QVERIFY(s.enabled(name));
    // The refilled product list: every product, four columns.
    QCOMPARE(s.grid(kProductList)->dataRows(), 3);
    QCOMPARE(s.grid(kProductList)->columns(), 4);
    QCOMPARE(s.shop.db.rows(QStringLiteral("select party, trans from %1 order by rowid").arg(s.variant.book.headerTable)),
             QStringList{QStringLiteral("RAVI|D")});
    // The date's key is kept beside its text, so the period reports find the voucher by an index.
    const QStringList today{QString::number(dateKey(QDate::currentDate()))};
    QCOMPARE(s.shop.db.rows(QStringLiteral("select datkey from %1").arg(s.variant.book.headerTable)), today);
    // A sale of type D also writes one ledger row with the same date key. A purchase writes none,
    // so the expected list is empty for it.
    QCOMPARE(s.shop.db.rows(QStringLiteral("select datkey from ledger")), purchase ? QStringList() : today);
}

// An Add must be stored whole or not at all. The header insert is made to fail, and then neither
// the line nor the stock change may remain in the database, while the screen keeps what was keyed
// so that the clerk need not type it again.
void VoucherScreenTest::failedAddKeepsTheLine()
{
    OnScreen s(false);
    s.shop.db.failInserts(QStringLiteral("salesmain"));
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    s.button(kAdd)->click();
    const QStringList shown = s.shop.messages.take();
    QCOMPARE(shown.size(), 1);
    // Only the beginning is fixed; the rest of the text is left open, and QVERIFY2 prints the
    // whole message if the check fails.
    QVERIFY2(shown.first().startsWith(QLatin1String("Database error")), qPrintable(shown.first()));
    QCOMPARE(s.text(kProduct), QStringLiteral("SOAP"));
    QCOMPARE(s.text(kQty), QStringLiteral("2"));
    QCOMPARE(s.text(kAmount), QStringLiteral("25"));
    // Still no columns, because the lines grid is filled only after a successful Add.
    QCOMPARE(s.grid(kLines)->columns(), 0);
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 0);
    // This is the stock SOAP starts with, so the 2 of the failed line were not taken off.
    QCOMPARE(s.shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|NULL|10"));
    // The kept line can be corrected and added again. A quantity in words gets its own message and
    // not a database error.
    s.box(kQty)->setText(QStringLiteral("two"));
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Qty must be a number")});
}

// The screens are widgets and need a running QApplication, which this macro creates before it runs
// the tests.
QTEST_MAIN(VoucherScreenTest)
#include "tst_voucherscreen.moc"
