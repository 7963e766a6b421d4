// What the voucher screens must never do: leave another party's voucher open to a cancel, print
// lines or figures that are not the voucher's, post a stale amount or a product that was typed
// over, start a voucher on a stray key, or store a figure that overflowed.
#include "onscreen.h"

#include "screens/common/context.h"
#include "screens/common/messages.h"
#include "screens/vouchers/vouchercontrols.h"

#include <QMessageBox>
#include <QTimer>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

namespace {

// RAVI's voucher C 1 (soap and tea, 70); MOHAN, a party with no voucher at all.
void postRavisVoucher(const OnScreen& s)
{
    // Both names must be stored before a test types the beginning of one, because pickParty clicks
    // whatever the party list then offers.
    s.shop.db.exec(QStringLiteral("insert into suppliermaster (ID, suppname) values (1, 'RAVI'), (2, 'MOHAN')"));
    // These lines are posted through the shop rather than keyed on the screen: 2 x 12.5 = 25 and 1
    // x 45 = 45, which make the 70. The screen comes to show them only when a test recalls number
    // 1.
    s.shop.post(s.variant.book, VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    s.shop.post(s.variant.book, VoucherShop::line("1", "C", "TEA", "1", "45"));
    // Typing the type comes last, so the new voucher is numbered after the stored C 1 and gets
    // number 2.
    s.type(kType, QStringLiteral("c"));
}

// Types the beginning and clicks the first name offered. Row 0 of a grid holds its headings, so
// row 1 is the first party; the beginning must single out one name, as "mo" does for MOHAN.
void pickParty(const OnScreen& s, const QString& beginning)
{
    s.type(kParty, beginning);
    clickCell(s.grid(kPartyList), 1, 0);
}

// Keys a line as the clerk does and adds it.
void addLine(const OnScreen& s, const QString& product, const QString& qty)
{
    s.keyLine(product, qty);
    s.button(kAdd)->click();
}

// Splits the printed text into lines for comparison. The bill ends with a line break, so the split
// leaves an empty string after it, which is dropped: "a\r\nb\r\n" gives a, b and an empty third
// piece. The removal is unconditional and relies on that closing line break.
QStringList printedLines(OnScreen& s)
{
    QStringList lines = QString::fromLatin1(s.shop.printed()).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data, if there is one, for its rows. The tests that take their rows from screens() fetch
// "purchase" and build the screen from it. Every test makes its own shop and screen, so nothing
// stored by one is seen by the next.
class VoucherGuardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickWithoutAnOpenVoucherLeavesNothingToCancel_data() { screens(); }
    void pickWithoutAnOpenVoucherLeavesNothingToCancel();
    void settlingOrCancellingAnotherNumberSaysNothingIsThere_data();
    void settlingOrCancellingAnotherNumberSaysNothingIsThere();
    void destructiveQuestionsDefaultToNo_data();
    void destructiveQuestionsDefaultToNo();
    void strayEnterStartsNoVoucher_data() { screens(); }
    void strayEnterStartsNoVoucher();
    void typedOverProductIsNotPosted_data() { screens(); }
    void typedOverProductIsNotPosted();
    void hiddenBoxesOnlyShowThePick_data() { screens(); }
    void hiddenBoxesOnlyShowThePick();
    void billPrintsTheDiscountAndGrandTotal();
    void addKeepsTheStoredDiscountTrue();
    void cancelledDSaleNoLongerOwes();
    void figuresThatWouldOverflowAreRefused_data();
    void figuresThatWouldOverflowAreRefused();
    void discountThatWouldOverflowIsRefused();
};

// Recalls RAVI's voucher and then picks MOHAN, who has none. The pick must let go of the recalled
// voucher completely; if its number stayed behind the buttons, a cancel meant for MOHAN would
// remove RAVI's lines.
void VoucherGuardsTest::pickWithoutAnOpenVoucherLeavesNothingToCancel()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    postRavisVoucher(s);
    s.recall(QStringLiteral("1"));
    // Cancel has to be available here, otherwise finding it disabled after the pick would prove
    // nothing about the pick.
    QVERIFY(s.enabled(kCancel));
    pickParty(s, QStringLiteral("mo"));
    QCOMPARE(s.text(kParty), QStringLiteral("MOHAN"));
    // A new voucher's number, nothing of RAVI's invoice on view, and nothing to act on.
    QCOMPARE(s.text(kNumber), QStringLiteral("2"));
    QCOMPARE(s.grid(kLines)->dataRows(), 0);
    QCOMPARE(s.text(kTotal), QString());
    QVERIFY(!s.enabled(kEndInventory));
    QVERIFY(!s.enabled(kPrint));
    QVERIFY(!s.enabled(kCancel));
    // Clicking a disabled button does nothing in Qt. The waiting "yes" makes the check strict: if
    // the click did get through, the question would be agreed to and the counts below would drop
    // from two lines and one header.
    s.shop.messages.answer({true});
    s.button(kCancel)->click();
    QCOMPARE(s.shop.db.count(s.variant.book.lineTable), 2);
    QCOMPARE(s.shop.db.count(s.variant.book.headerTable), 1);
    // Posting for MOHAN starts his own voucher.
    addLine(s, QStringLiteral("so"), QStringLiteral("1"));
    // Both headers are read back in the order they were stored, which shows that the new line
    // opened number 2 under MOHAN and left number 1 with RAVI.
    QCOMPARE(s.shop.db.rows(QStringLiteral("select %1, party from %2 order by rowid")
                                .arg(s.variant.book.numberColumn, s.variant.book.headerTable)),
             (QStringList{"1|RAVI", "2|MOHAN"}));
    // Voucher 2 is now stored, so there is something to cancel again.
    QVERIFY(s.enabled(kCancel));
}

// Each book has its own wording for a missing number, and settling and cancelling must both use
// it, so the two flags give four rows.
void VoucherGuardsTest::settlingOrCancellingAnotherNumberSaysNothingIsThere_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");
    QTest::newRow("settle sale") << false << false << "No invoice 99";
    QTest::newRow("cancel sale") << false << true << "No invoice 99";
    QTest::newRow("settle purchase") << true << false << "No purchase order 99";
    QTest::newRow("cancel purchase") << true << true << "No purchase order 99";
}

// The number box and the recalled voucher are made to disagree. The action must go by the number
// shown, find nothing under 99 and leave voucher 1 alone, although the question is answered with
// yes.
void VoucherGuardsTest::settlingOrCancellingAnotherNumberSaysNothingIsThere()
{
    QFETCH(bool, purchase);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    OnScreen s(purchase);
    postRavisVoucher(s);
    s.recall(QStringLiteral("1"));
    // The number is typed over without Enter: the buttons still stand for voucher 1.
    s.box(kNumber)->setText(QStringLiteral("99"));
    // Whole rows are kept instead of a count, because settling could change a line without
    // removing it, and a count of 2 would not show that.
    const QStringList before = s.shop.db.rows(QStringLiteral("select * from %1").arg(s.variant.book.lineTable));
    s.shop.messages.answer({true});
    s.button(cancel ? kCancel : kEndInventory)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{message});
    QCOMPARE(s.shop.db.rows(QStringLiteral("select * from %1").arg(s.variant.book.lineTable)), before);
    QCOMPARE(s.shop.db.count(s.variant.book.headerTable), 1);
    // The typed number stays in the box, so the clerk can see which number was not found.
    QCOMPARE(s.text(kNumber), QStringLiteral("99"));
}

void VoucherGuardsTest::destructiveQuestionsDefaultToNo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::newRow("cancel") << kCancel << "Are You Sure You Want To Cancel Invoice";
    QTest::newRow("end inventory") << kEndInventory << "Are You Sure You Want To End Inventory";
}

// Uses the real message boxes in place of the scripted answers, since the default button belongs
// to the dialog itself. That is why the shop, context and screen are put together by hand here.
// They are declared in this order so that the screen is destroyed before the things it was given.
void VoucherGuardsTest::destructiveQuestionsDefaultToNo()
{
    QFETCH(QString, button);
    QFETCH(QString, question);
    ScreenVoucherShop shop;
    shop.post(salesBook(), VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    BoxMessages boxes;
    AppContext context{shop.db.store(), boxes, shop.dates, shop.printer};
    VoucherScreen screen(context, salesVariant());
    showActive(&screen);
    screen.activate();
    control<TextBox>(&screen, kType)->setText(QStringLiteral("C"));
    auto* number = control<TextBox>(&screen, kNumber);
    // Recalls voucher 1 the way a clerk does, by Enter in the number box; the button clicked later
    // needs a voucher on view to act on.
    number->setFocus();
    number->setText(QStringLiteral("1"));
    QTest::keyClick(number, Qt::Key_Return);

    // A stray Enter answers the question, and any message after it, with its default button.
    QStringList shown;
    // The click further down does not return while a modal box is open, so the Enter has to come
    // from a timer, which keeps firing inside the box's own event loop.
    QTimer enter;
    enter.setInterval(10);
    QObject::connect(&enter, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            QTest::keyClick(box, Qt::Key_Return);
            // If Enter did not close the box, it is rejected here, so a wrong default button ends
            // in a failed comparison and not in a test that hangs.
            if (box->isVisible())
                box->reject();
        }
    });
    enter.start();
    control<QPushButton>(&screen, button)->click();
    enter.stop();
    // One text only: the question was answered with No, so no message about a finished action
    // followed it. The line keeps its status and the header is still there.
    QCOMPARE(shown, QStringList{question});
    QCOMPARE(shop.db.rows(QStringLiteral("select invoice, status from sales")), QStringList{"1|u"});
    QCOMPARE(shop.db.count(QStringLiteral("salesmain")), 1);
}

// The type box must act on a key typed into it, not on a bare release. Enter pressed in a dialog
// closes it on the press, and the release then lands in whichever box gets the focus back.
void VoucherGuardsTest::strayEnterStartsNoVoucher()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    QVERIFY(s.hasFocus(kType));
    // The Enter that closed a message box or a menu is released in "C/D" without being pressed there.
    QTest::keyRelease(s.box(kType), Qt::Key_Return);
    QCOMPARE(s.text(kNumber), QString());
    QVERIFY(!s.enabled(kAdd));
    QVERIFY(!s.enabled(kPrint));
    QVERIFY(s.hasFocus(kType));
    // A key typed there starts one, as always.
    QTest::keyClick(s.box(kType), Qt::Key_D);
    QCOMPARE(s.text(kType), QStringLiteral("D"));
    QCOMPARE(s.text(kNumber), QStringLiteral("1"));
    QVERIFY(s.enabled(kAdd));
    QVERIFY(s.hasFocus(kParty));
}

// Once the product text is changed by hand, the key of the earlier pick no longer belongs to it.
// The screen must drop that key, or the line would read TEA while SOAP's stock went down.
void VoucherGuardsTest::typedOverProductIsNotPosted()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    QCOMPARE(s.text(kCompanyId), QStringLiteral("HUL"));
    // The clerk types another name over the picked soap and adds without picking it.
    s.box(kProduct)->selectAll();
    s.type(kProduct, QStringLiteral("TEA"));
    // The three texts are joined so that one comparison covers them: the result is empty only if
    // company, serial and item code are all empty.
    QCOMPARE(s.text(kCompanyId) + s.text(kSerial) + s.text(kItemCode), QString());
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Choose a product from the list or by its item code")});
    QCOMPARE(s.shop.db.count(s.variant.book.lineTable), 0);
    // The refused line must leave the stock of the product picked first as it was at the start.
    QCOMPARE(s.shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|NULL|10"));
    // Picked again, it posts under its own key.
    clickCell(s.grid(kProductList), 1, 0);
    s.type(kQty, QStringLiteral("1"));
    s.button(kAdd)->click();
    QCOMPARE(s.shop.db.rows(QStringLiteral("select cmpid, psrno, prodname from %1").arg(s.variant.book.lineTable)),
             QStringList{QStringLiteral("TAT|1|TEA")});
}

// The picked product's key is kept beside the screen, not in its hidden boxes: text that lands
// there is not posted.
void VoucherGuardsTest::hiddenBoxesOnlyShowThePick()
{
    QFETCH(bool, purchase);
    OnScreen s(purchase);
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    // Checks that the hidden boxes do show the pick before they are overwritten, so the change
    // below really is a change.
    QCOMPARE(s.text(kCompanyId) + QLatin1Char('|') + s.text(kSerial), QStringLiteral("HUL|1"));
    s.box(kCompanyId)->setText(QStringLiteral("TAT"));
    s.box(kSerial)->setText(QStringLiteral("7"));
    s.button(kAdd)->click();
    // The boxes say TAT and 7, yet the stored line carries HUL and 1, the key that came with the
    // pick.
    QCOMPARE(s.shop.db.rows(QStringLiteral("select cmpid, psrno, prodname from %1").arg(s.variant.book.lineTable)),
             QStringList{QStringLiteral("HUL|1|SOAP")});
}

// Compares the whole bill line by line. TEA is 40 x 45 = 1800 and SODA 3 x 10 = 30, together 1830;
// 5 % of that is 91.5, leaving 1738.5. The date is set by hand because it is printed and today's
// date would change the text.
void VoucherGuardsTest::billPrintsTheDiscountAndGrandTotal()
{
    OnScreen s(false);
    s.type(kType, QStringLiteral("c"));
    s.box(kParty)->setText(QStringLiteral("RAVI"));
    s.box(kDate)->setText(QStringLiteral("03/14/2026"));
    addLine(s, QStringLiteral("te"), QStringLiteral("40"));
    // Three letters are needed here: "so" would offer SOAP as well as SODA.
    addLine(s, QStringLiteral("sod"), QStringLiteral("3"));
    QCOMPARE(s.text(kTotal), QStringLiteral("1830"));
    s.type(kDiscount, QStringLiteral("5"));
    // The discount is worked out when the focus leaves its box, so this move must come before the
    // grand total is read and before Print.
    s.box(kParty)->setFocus();
    QCOMPARE(s.text(kGrandTotal), QStringLiteral("1738.5"));
    s.button(kPrint)->click();
    const QString rule(25, '=');
    const QString dashes(25, '-');
    // The spaces inside and after the figures are part of the expected text: the item is padded to
    // 16 characters, the quantity to 4, the rate to 6 and the amount to 7.
    QCOMPARE(printedLines(s), (QStringList{"          COMPANY NAME", "          ADDRESS", rule,
                                           "Invoice No : 1   Date :   03/14/2026", "Party:   RAVI", rule,
                                           "Item      qty   rate amount", dashes,
                                           "TEA             40  45    1800   ",
                                           "SODA            3   10    30     ", dashes,
                                           "        Total Amount      1830",
                                           "        Discount 5 %      91.5",
                                           "        GRAND TOTAL       1738.5", rule}));
}

// A line added after the discount changes the total the discount was taken from. First 20 x 45 =
// 900 with 10 % gives 90 and 810; then 4 x 12.5 = 50 makes 950, so the figures must become 95 and
// 855. Keeping the old 90 would leave a grand total of 860.
void VoucherGuardsTest::addKeepsTheStoredDiscountTrue()
{
    OnScreen s(false);
    s.type(kType, QStringLiteral("c"));
    addLine(s, QStringLiteral("te"), QStringLiteral("20"));
    s.type(kDiscount, QStringLiteral("10"));
    s.box(kParty)->setFocus();
    QCOMPARE(s.shop.db.rows(QStringLiteral("select netamt, dis, disamt, gd from salesmain")),
             QStringList{"900|10|90|810"});
    addLine(s, QStringLiteral("so"), QStringLiteral("4"));
    // The discount is worked out again from its stored percentage, on screen and in the header.
    QCOMPARE(s.shop.db.rows(QStringLiteral("select netamt, dis, disamt, gd from salesmain")),
             QStringList{"950|10|95|855"});
    QCOMPARE(s.text(kTotal), QStringLiteral("950"));
    QCOMPARE(s.text(kDiscountAmount), QStringLiteral("95"));
    QCOMPARE(s.text(kGrandTotal), QStringLiteral("855"));
    // The next invoice shows no discount of this one.
    s.box(kType)->clear();
    // Starting the next voucher must blank both figures, or the old discount would seem to belong
    // to an invoice that has none.
    s.type(kType, QStringLiteral("c"));
    QCOMPARE(s.text(kDiscountAmount) + s.text(kGrandTotal), QString());
}

// Follows a D sale through the ledger. RAVI starts with a balance of 100; the two lines book 25
// and 45, and cancelling adds one payment of -70, which brings the debits back to 0 and the
// balance back to 100.
void VoucherGuardsTest::cancelledDSaleNoLongerOwes()
{
    OnScreen s(false);
    s.shop.db.exec(QStringLiteral("insert into ledger (refno, dat, ac, credit, type, balance) "
                                  "values (1, '03/01/2026', 'RAVI', 100, 'receipt', 100)"));
    s.type(kType, QStringLiteral("d"));
    s.box(kParty)->setText(QStringLiteral("RAVI"));
    addLine(s, QStringLiteral("so"), QStringLiteral("2"));
    addLine(s, QStringLiteral("te"), QStringLiteral("1"));
    const QStringList posted = s.shop.db.rows(QStringLiteral("select * from ledger order by rowid"));
    // The opening receipt and one row for each added line; the reversal is therefore row 4, which
    // the query after the cancel relies on.
    QCOMPARE(posted.size(), 3);
    // Clears what the two adds reported, so that the last message read afterwards comes from the
    // cancel.
    s.shop.messages.take();
    s.shop.messages.answer({true});
    s.button(kCancel)->click();
    QCOMPARE(s.shop.messages.take().last(), QStringLiteral("Invoice Cancelled Successfully"));
    // The rows booked stay as they were; one payment reverses them and the balance is recounted.
    const QStringList after = s.shop.db.rows(QStringLiteral("select * from ledger order by rowid"));
    QCOMPARE(after.mid(0, 3), posted);
    QCOMPARE(s.shop.db.rows(QStringLiteral("select refno, dat, ac, debit, type, balance from ledger where rowid=4")),
             QStringList{QStringLiteral("3|%1|RAVI|-70|payment|100").arg(s.shop.dates.today())});
    QCOMPARE(s.shop.db.rows(QStringLiteral("select total(debit) from ledger where ac='RAVI'")), QStringList{"0"});
}

// Each row reaches a different limit on its second line. With TEA at 38, 1e308 gives an amount no
// double can hold. Twice 2000000000000 gives 76000000000000 each time, fine alone but
// 152000000000000 together. With SODA at 0.5, twice 60000000000000 totals only 60000000000000 in
// money, while the quantity reaches 120000000000000.
void VoucherGuardsTest::figuresThatWouldOverflowAreRefused_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::newRow("amount beyond any number") << "1" << "1e308" << "Qty is too large";
    QTest::newRow("total beyond the widest figure") << "2000000000000" << "2000000000000" << "Qty is too large";
    QTest::newRow("stock beyond the widest figure") << "60000000000000" << "60000000000000" << "Qty is too large";
}

void VoucherGuardsTest::figuresThatWouldOverflowAreRefused()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    OnScreen s(false);
    // The rates are chosen so that only the intended figure passes 100000000000000; at SODA's
    // usual rate of 10 the stock row would fail on its amount first.
    s.shop.db.exec(QStringLiteral("update productmaster set rate='38' where prodname='TEA'"));
    s.shop.db.exec(QStringLiteral("update productmaster set rate='0.5' where prodname='SODA'"));
    s.type(kType, QStringLiteral("d"));
    // Only the stock row's first quantity begins with 6, and that decides which product both lines
    // use.
    const bool stockOnly = first.startsWith(QLatin1String("6"));
    addLine(s, stockOnly ? QStringLiteral("sod") : QStringLiteral("te"), first);
    s.shop.messages.take();
    // All four tables a D sale writes to are captured, so a refusal that came after some of the
    // writes would show up as a difference.
    const QStringList before = s.shop.db.rows(QStringLiteral("select * from sales")) +
                               s.shop.db.rows(QStringLiteral("select * from salesmain")) +
                               s.shop.db.rows(QStringLiteral("select * from stock")) +
                               s.shop.db.rows(QStringLiteral("select * from ledger"));
    addLine(s, stockOnly ? QStringLiteral("sod") : QStringLiteral("te"), second);
    QCOMPARE(s.shop.messages.take(), QStringList{message});
    QCOMPARE(s.shop.db.rows(QStringLiteral("select * from sales")) + s.shop.db.rows(QStringLiteral("select * from salesmain")) +
                 s.shop.db.rows(QStringLiteral("select * from stock")) + s.shop.db.rows(QStringLiteral("select * from ledger")),
             before);
    // Nothing beyond the widest figure was ever stored.
    QCOMPARE(s.shop.db.rows(QStringLiteral(
                 "select count(*) from (select amount as v from sales union all select netamt from salesmain "
                 "union all select stk from stock union all select usedqty from stock "
                 "union all select debit from ledger union all select balance from ledger) "
                 "where abs(v) >= 100000000000000")),
             QStringList{"0"});
}

// 1e308 is itself a valid double, but taking that percentage of 40 x 45 = 1800 goes past the
// largest one. The refusal must leave the stored total alone, the three discount fields NULL and
// the boxes empty.
void VoucherGuardsTest::discountThatWouldOverflowIsRefused()
{
    OnScreen s(false);
    s.type(kType, QStringLiteral("c"));
    addLine(s, QStringLiteral("te"), QStringLiteral("40"));
    s.shop.messages.take();
    s.type(kDiscount, QStringLiteral("1e308"));
    s.box(kParty)->setFocus();
    QCOMPARE(s.shop.messages.take(), QStringList{QStringLiteral("Discount is too large")});
    QCOMPARE(s.shop.db.rows(QStringLiteral("select netamt, dis, disamt, gd from salesmain")),
             QStringList{"1800|NULL|NULL|NULL"});
    QCOMPARE(s.text(kDiscountAmount) + s.text(kGrandTotal), QString());
}

// Supplies a main function with a QApplication, which widgets need. The moc file is included below
// it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(VoucherGuardsTest)
#include "tst_voucherguards.moc"
