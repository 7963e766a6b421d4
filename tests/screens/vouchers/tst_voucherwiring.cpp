/*
 * Drives the sales and purchase voucher screens through their own widgets, with typed text, clicks
 * and focus moves, then checks what the boxes, grids, messages and tables hold. Most tests build a
 * fresh OnScreen, so no state passes from one to the next, and several let postRavisVouchers store
 * two vouchers before they act. Tests whose data slot calls screens() read a purchase flag from
 * each row and branch on it where the two screens differ. Messages pile up in the shop's recorder,
 * so a test that compares an exact list first takes away what earlier steps left there.
 */
#include "onscreen.h"

#include "screens/common/context.h"
#include "screens/vouchers/vouchercontrols.h"

#include <QTemporaryDir>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

namespace {

// Headings of the lines grid once Cancel has been clicked and, on the sales screen, once a line in
// the grid has been clicked.
const QStringList kDetailed{"cmpid", "code", "item", "qty", "rate", "amount"};
// Headings after a recall by number. Comparing with these two lists tells which of the two queries
// filled the grid.
const QStringList kPlain{"prodname", "qty", "rate", "amount"};

// Voucher C 1 of RAVI (soap and tea, 70), C 2 of RAVI (soda, 30), both stored by posting.
void postRavisVouchers(const OnScreen& s)
{
    // The names the party list is searched for: "ra" must find RAVI and "m" must find MOHAN.
    s.shop.db.exec(QStringLiteral("insert into suppliermaster (ID, suppname) values (1, 'RAVI'), (2, 'MOHAN')"));
    // Voucher 1 comes to 2 x 12.5 + 1 x 45 = 70, and voucher 2 to 3 x 10 = 30.
    s.shop.post(s.variant.book, VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    s.shop.post(s.variant.book, VoucherShop::line("1", "C", "TEA", "1", "45"));
    s.shop.post(s.variant.book, VoucherShop::line("2", "C", "SODA", "3", "10"));
    // 5% of 70 is 3.5, which leaves 66.5. The sales half of recallByEnter reads these three
    // figures back from the boxes.
    s.shop.db.exec(QStringLiteral("update salesmain set dis='5%', disamt=3.5, gd=66.5 where invoice=1"));
    // Typed after the posting, so that the number box offers 3, the one after the two stored
    // vouchers.
    s.type(kType, QStringLiteral("c"));
}

} // namespace

// Qt Test runs a slot named with _data first and then calls its partner once for each row; slots
// without such a partner run once.
class VoucherWiringTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void partyPick_data();
    void partyPick();
    void otherKeysInThePartyListOnlyMoveOn();
    void leavingThePartyFieldLandsInItsList_data() { screens(); }
    void leavingThePartyFieldLandsInItsList();
    void settlingResetsTheScreen_data() { screens(); }
    void settlingResetsTheScreen();
    void cancellingResetsTheScreen_data() { screens(); }
    void cancellingResetsTheScreen();
    void recallByEnter_data() { screens(); }
    void recallByEnter();
    void escInTheNumberBox_data() { screens(); }
    void escInTheNumberBox();
    void discountOnEveryFocusLoss();
    void linesGridClick_data() { screens(); }
    void linesGridClick();
    void printsTheBillShown_data() { screens(); }
    void printsTheBillShown();
    void printerThatCannotBeOpened();
};

// The four ways to pick a party do not end alike: only the purchase click shows the model column,
// and only the sales Enter leaves Cancel disabled. The headings and cancel columns carry those
// differences, so the test body needs no branches for them.
void VoucherWiringTest::partyPick_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("sales click") << false << false << kPlain << true;
    QTest::newRow("sales enter") << false << true << kPlain << false;
    QTest::newRow("purchase click") << true << false << QStringList{"cmpid", "prodname", "model", "qty", "rate", "amount"}
                                    << true;
    QTest::newRow("purchase enter") << true << true << kPlain << true;
}

// Both stored vouchers are RAVI's and the box offers 3, yet the pick must bring back voucher 1
// with its two lines and its total of 70, whichever way the party is chosen.
void VoucherWiringTest::partyPick()
{
    QFETCH(bool, purchase);
    QFETCH(bool, byEnter);
    QFETCH(QStringList, headings);
    QFETCH(bool, cancel);
    OnScreen s(purchase);
    postRavisVouchers(s);
    QCOMPARE(s.text(kNumber), QStringLiteral("3"));
    s.type(kParty, QStringLiteral("ra"));
    Grid* parties = s.grid(kPartyList);
    QVERIFY(!parties->isHidden());
    QCOMPARE(parties->columnWidthTwips(0), 3000);
    if (byEnter) {
        // The list needs the focus first, because the check after the key is about where Enter
        // moves it.
        parties->setFocus();
        QTest::keyClick(parties, Qt::Key_Return);
        QVERIFY(s.hasFocus(kProduct));
    } else {
        // Row 1 is the first match; the list of MOHAN further down is read at the same row.
        clickCell(parties, 1, 0);
    }
    QVERIFY(s.shop.messages.shown.isEmpty());
    QVERIFY(parties->isHidden());
    QCOMPARE(s.text(kParty), QStringLiteral("RAVI"));
    QCOMPARE(s.text(kNumber), QStringLiteral("1"));
    QCOMPARE(s.headings(kLines), headings);
    QCOMPARE(s.grid(kLines)->dataRows(), 2);
    QCOMPARE(s.text(kTotal), QStringLiteral("70"));
    QVERIFY(s.enabled(kEndInventory));
    QCOMPARE(s.enabled(kCancel), cancel);
    QCOMPARE(s.grid(kLines)->columnWidthTwips(0), 3000);
}

// Any key but Enter stands here as X: the focus goes on to the product box, but no party is taken.
// The box keeps the typed letter, in capitals, and the number stays at 3 because no voucher is
// recalled.
void VoucherWiringTest::otherKeysInThePartyListOnlyMoveOn()
{
    OnScreen s(false);
    postRavisVouchers(s);
    s.type(kParty, QStringLiteral("r"));
    s.grid(kPartyList)->setFocus();
    QTest::keyClick(s.grid(kPartyList), Qt::Key_X);
    QVERIFY(s.hasFocus(kProduct));
    QCOMPARE(s.text(kParty), QStringLiteral("R"));
    QCOMPARE(s.text(kNumber), QStringLiteral("3"));
}

// Leaving the party box has three outcomes here: with no list open the focus goes where it was
// sent, with a list open it is diverted into the list, and after Escape has hidden the list it
// goes where it was sent again.
void VoucherWiringTest::leavingThePartyFieldLandsInItsList()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    postRavisVouchers(s);
    s.box(kProduct)->setFocus();
    QVERIFY(s.hasFocus(kProduct));
    s.type(kParty, QStringLiteral("m"));
    s.box(kProduct)->setFocus();
    QVERIFY(s.hasFocus(kPartyList));
    QCOMPARE(s.grid(kPartyList)->text(1, 0), QStringLiteral("MOHAN"));
    // Sent to the party box although the list has the focus, so this tests the box's own Escape.
    QTest::keyClick(s.box(kParty), Qt::Key_Escape);
    QVERIFY(s.grid(kPartyList)->isHidden());
    // The box must hold the focus again, since it is the leaving of it that is being tested.
    s.box(kParty)->setFocus();
    s.box(kProduct)->setFocus();
    QVERIFY(s.hasFocus(kProduct));
}

void VoucherWiringTest::settlingResetsTheScreen()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    postRavisVouchers(s);
    s.recall(QStringLiteral("1"));
    s.box(kParty)->setText(QStringLiteral("RAVI"));
    s.box(kItemCode)->setText(QStringLiteral("S1"));
    // No answer has been prepared, and the question then counts as declined: the number, the party
    // and the "u" status of all lines must stay as they were.
    s.button(kEndInventory)->click();
    QCOMPARE(s.shop.messages.questions, QStringList{QStringLiteral("Are You Sure You Want To End Inventory")});
    QCOMPARE(s.text(kNumber), QStringLiteral("1"));
    QCOMPARE(s.text(kParty), QStringLiteral("RAVI"));
    QCOMPARE(s.shop.db.rows(QStringLiteral("select distinct status from %1").arg(s.variant.book.lineTable)),
             QStringList{"u"});

    s.shop.messages.answer({true});
    s.button(kEndInventory)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{s.variant.book.settledMessage});
    // Only the two lines of voucher 1 turn from "u" to "p"; voucher 2 must not be settled along
    // with it.
    QCOMPARE(s.shop.db.rows(QStringLiteral("select %1, status from %2 order by rowid").arg(s.variant.book.numberColumn, s.variant.book.lineTable)),
             (QStringList{"1|p", "1|p", "2|u"}));
    for (const char* name : {kParty, kNumber, kItemCode})
        QCOMPARE(s.text(name), QString());
    QCOMPARE(s.text(kType), QStringLiteral("C"));
    QVERIFY(s.hasFocus(kType));
    // The boxes are emptied but the settled lines stay in the grid. The purchase screen also keeps
    // its total, while the sales screen clears all four amounts.
    QCOMPARE(s.grid(kLines)->dataRows(), 2);
    if (purchase) {
        QCOMPARE(s.text(kTotal), QStringLiteral("70"));
    } else {
        for (const char* name : {kTotal, kDiscount, kDiscountAmount, kGrandTotal})
            QCOMPARE(s.text(name), QString());
    }
}

void VoucherWiringTest::cancellingResetsTheScreen()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    postRavisVouchers(s);
    s.recall(QStringLiteral("1"));
    s.box(kParty)->setText(QStringLiteral("RAVI"));
    s.box(kQty)->setText(QStringLiteral("4"));
    // Declined like the first click in settlingResetsTheScreen. The grid has already changed to
    // the detailed headings by then, but all three stored lines are still there.
    s.button(kCancel)->click();
    QCOMPARE(s.shop.messages.questions, QStringList{QStringLiteral("Are You Sure You Want To Cancel Invoice")});
    QCOMPARE(s.headings(kLines), kDetailed);
    QCOMPARE(s.text(kTotal), QStringLiteral("70"));
    QCOMPARE(s.shop.db.count(s.variant.book.lineTable), 3);

    s.shop.messages.answer({true});
    s.button(kCancel)->click();
    const QStringList shown = s.shop.messages.take();
    QCOMPARE(shown.last(), QStringLiteral("Invoice Cancelled Successfully"));
    // Tea, never bought in, got its stock row from the sale: both lines give their stock back.
    QCOMPARE(shown.count(QStringLiteral("Stock Returned Successfully")), 2);
    QCOMPARE(s.shop.db.count(s.variant.book.lineTable), 1);
    QCOMPARE(s.shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|0|10"));
    QCOMPARE(s.text(kNumber), QString());
    QCOMPARE(s.text(kTotal), QString());
    // The two screens clear opposite parts: purchase empties the entry boxes and keeps the lines
    // in the grid, sales keeps the entry boxes and empties the grid.
    QCOMPARE(s.text(kParty), purchase ? QString() : QStringLiteral("RAVI"));
    QCOMPARE(s.text(kQty), purchase ? QString() : QStringLiteral("4"));
    QCOMPARE(s.grid(kLines)->dataRows(), purchase ? 2 : 0);
    QVERIFY(!s.enabled(kCancel));
    QVERIFY(!s.enabled(kPrint));
    QCOMPARE(s.enabled(kEndInventory), !purchase);
}

void VoucherWiringTest::recallByEnter()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    postRavisVouchers(s);
    s.recall(QStringLiteral("1"));
    QVERIFY(s.shop.messages.shown.isEmpty());
    QVERIFY(s.hasFocus(kNumber));
    QCOMPARE(s.headings(kLines), kPlain);
    QCOMPARE(s.grid(kLines)->dataRows(), 2);
    QCOMPARE(s.grid(kLines)->columnWidthTwips(0), 3000);
    QCOMPARE(s.text(kTotal), QStringLiteral("70"));
    if (!purchase) {
        QCOMPARE(s.text(kDiscount), QStringLiteral("5%"));
        QCOMPARE(s.text(kDiscountAmount), QStringLiteral("3.5"));
        QCOMPARE(s.text(kGrandTotal), QStringLiteral("66.5"));
    }
    QVERIFY(s.enabled(kEndInventory) && s.enabled(kCancel));

    // A number that matches nothing says so and shows nothing of the voucher shown before:
    // neither its lines nor its totals, and nothing left to settle, cancel or print.
    s.recall(QStringLiteral("99"));
    QCOMPARE(s.shop.messages.take(), QStringList{purchase ? "No purchase order 99" : "No invoice 99"});
    QCOMPARE(s.grid(kLines)->dataRows(), 0);
    QCOMPARE(s.text(kTotal), QString());
    if (!purchase)
        QCOMPARE(s.text(kGrandTotal) + s.text(kDiscount) + s.text(kDiscountAmount), QString());
    QVERIFY(!s.enabled(kEndInventory) && !s.enabled(kPrint) && !s.enabled(kCancel));
    QCOMPARE(s.text(kNumber), QStringLiteral("99"));
}

// Escape in the number box hides an open product panel on the purchase screen only; on both
// screens the typed number stays. The product is typed first so that the panel is open when the
// key arrives.
void VoucherWiringTest::escInTheNumberBox()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    s.type(kProduct, QStringLiteral("s"));
    QVERIFY(!s.widget(kProductPanel)->isHidden());
    s.type(kNumber, QStringLiteral("12"));
    QTest::keyClick(s.box(kNumber), Qt::Key_Escape);
    QCOMPARE(s.widget(kProductPanel)->isHidden(), purchase);
    QCOMPARE(s.text(kNumber), QStringLiteral("12"));
}

void VoucherWiringTest::discountOnEveryFocusLoss()
{
    OnScreen s(false);
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("te"), QStringLiteral("2"));
    s.button(kAdd)->click();
    // Drops what Add reported, so that the next take() holds the discount message alone.
    s.shop.messages.take();
    s.type(kDiscount, QStringLiteral("10"));
    // Leaving the discount box does the sum: 2 TEA at 45 make 90, 10% of that is 9, and 81
    // remains.
    s.box(kTotal)->setFocus();
    QCOMPARE(s.text(kDiscountAmount), QStringLiteral("9"));
    QCOMPARE(s.text(kGrandTotal), QStringLiteral("81"));
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Discount Calculated on invoice")});
    // The discount is only visited this time, not retyped, and must still be worked out from the
    // new total: 10% of 200 is 20, leaving 180. The stored netamt stays at 90, the amount of the
    // line itself.
    s.box(kTotal)->setText(QStringLiteral("200"));
    s.box(kDiscount)->setFocus();
    s.box(kProduct)->setFocus();
    QCOMPARE(s.text(kGrandTotal), QStringLiteral("180"));
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Discount Calculated on invoice")});
    QCOMPARE(s.shop.db.rows(QStringLiteral("select dis, disamt, gd, netamt from salesmain")),
             QStringList{QStringLiteral("10|20|180|90")});
}

// A click on a line changes the sales grid to the detailed headings and leaves the purchase grid
// plain; both lines stay in either case.
void VoucherWiringTest::linesGridClick()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    postRavisVouchers(s);
    s.recall(QStringLiteral("1"));
    clickCell(s.grid(kLines), 1, 1);
    QCOMPARE(s.headings(kLines), purchase ? kPlain : kDetailed);
    QCOMPARE(s.grid(kLines)->dataRows(), 2);
}

void VoucherWiringTest::printsTheBillShown()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    s.type(kType, QStringLiteral("c"));
    s.box(kParty)->setText(QStringLiteral("RAVI"));
    s.box(kDate)->setText(QStringLiteral("03/14/2026"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    s.button(kAdd)->click();
    s.button(kPrint)->click();
    // The ruled lines are 39 characters wide on a purchase order and 25 on an invoice. The
    // comparison is byte for byte, so spacing and line ends count too.
    const QByteArray rule(purchase ? 39 : 25, '=');
    const QByteArray dashes(purchase ? 39 : 25, '-');
    const QByteArray expected = "          COMPANY NAME\r\n          ADDRESS\r\n" + rule + "\r\n"
                                + (purchase ? "Purchse Order No : 1   Date :03/14/2026\r\n"
                                            : "Invoice No : 1   Date :   03/14/2026\r\n")
                                + "Party:   RAVI\r\n" + rule + "\r\n" + "Item      qty   rate amount\r\n" + dashes
                                + "\r\nSOAP            2   12.5  25     \r\n" + dashes
                                + "\r\n        Total Amount      25\r\n" + rule + "\r\n";
    QCOMPARE(s.shop.printed(), expected);
    QCOMPARE(s.text(kTotal), QStringLiteral("25"));
}

// Built by hand instead of through OnScreen, because the screen needs a PrintDesk set to a path
// that cannot be opened: its folder does not exist.
void VoucherWiringTest::printerThatCannotBeOpened()
{
    ScreenVoucherShop shop;
    QTemporaryDir dir;
    PrintDesk printer(PrintSetup(dir.filePath(QStringLiteral("no such folder/lp0"))), shop.messages);
    AppContext context{shop.db.store(), shop.messages, shop.dates, printer, nullptr};
    shop.post(salesBook(), VoucherShop::line("5", "C", "SOAP", "2", "12.5"));
    VoucherScreen screen(context, salesVariant());
    screen.activate();
    control<TextBox>(&screen, kType)->setText(QStringLiteral("C"));
    control<TextBox>(&screen, kNumber)->setText(QStringLiteral("5"));
    QTest::keyClick(control<TextBox>(&screen, kNumber), Qt::Key_Return);
    control<QPushButton>(&screen, kPrint)->click();
    // The messages are counted only once the print desk has finished, so a failure reported late
    // is not missed. Exactly one message also means that the recall before it reported nothing.
    printer.waitForPrintouts();
    QCOMPARE(shop.messages.shown.size(), 1);
    QVERIFY2(shop.messages.shown.first().contains(QLatin1String("no such folder/lp0")), qPrintable(shop.messages.shown.first()));
    QVERIFY(shop.messages.shown.first().contains(QLatin1String("printer setting")));
    QCOMPARE(control<TextBox>(&screen, kNumber)->text(), QStringLiteral("5"));
}

QTEST_MAIN(VoucherWiringTest)
#include "tst_voucherwiring.moc"
