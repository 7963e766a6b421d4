/*
 * Drives the receipts screen with keys and clicks on a small prepared database. Every test builds
 * its own ReceiptFixture, so receipts booked in one do not change the numbers expected in another.
 * The grid's headings and first columns show which rows are listed: those the screen opens with,
 * the Account's ledger receipts after Add or a name pick, or the Account's rows of the receipt
 * table after a key in the account list.
 */
#include "screens/accounts/receiptcontrols.h"
#include "screens/accounts/receiptscreen.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "shop/receiptfixture.h"
#include "shop/accounts/receipts.h"
#include "core/errors.h"
#include "store/ledger.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::receiptctl;

namespace {

// Opens the screen on prepared data and finds its controls by name, so that a test reads as a
// series of user steps.
struct ReceiptFixture {
    ReceiptFixture()
    {
        addReceiptFixture(fixture.db);
        screen = new ReceiptScreen(fixture.context);
        screen->resize(screen->sizeHint());
        showActive(screen);
        screen->activate();
    }
    // The body of a destructor runs before the members are destroyed, so the screen is gone before
    // the context it was built on.
    ~ReceiptFixture() { delete screen; }

    TextBox* box(const char* name) const { return control<TextBox>(screen, QLatin1String(name)); }
    QString text(const char* name) const { return box(name)->text(); }
    Grid* grid(const char* name) const { return control<Grid>(screen, QLatin1String(name)); }
    Grid* receipts() const { return grid(kReceipts); }
    // Includes the heading in row 0, hence the <= in the loop: two data rows give three strings.
    // The heading lets a test see which listing the grid shows.
    QStringList receiptColumn(int column) const
    {
        QStringList cells;
        for (int r = 0; r <= receipts()->dataRows(); ++r)
            cells << receipts()->text(r, column);
        return cells;
    }
    void add() const { QTest::mouseClick(control<QPushButton>(screen, kAdd), Qt::LeftButton); }

    TestContext fixture;
    ReceiptScreen* screen = nullptr;
};

} // namespace

class ReceiptTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screenOpensOnTheReceiptTable();
    void addShowsTheAccountsReceiptsAndTheNextNumber();
    void addRefusesAnAmountThatIsNoNumber();
    void accountListKeysListTheReceiptTable();
    void nameListPickListsTheAccountsLedgerReceipts();
    void escOrEnterInAccountHidesBothLists();
};

void ReceiptTest::screenOpensOnTheReceiptTable()
{
    ReceiptFixture r;
    QCOMPARE(r.text(kNumber), QStringLiteral("3"));
    QCOMPARE(r.receipts()->text(0, 1), QStringLiteral("refno"));
    QCOMPARE(r.receipts()->dataRows(), 2);
    QCOMPARE(r.receipts()->columnWidthTwips(3), 3000);
    QCOMPARE(control<QLabel>(r.screen, kDate)->text(), r.fixture.dates.today());
    QCOMPARE(QApplication::focusWidget(), r.box(kAccount));
    // Typed text is kept as typed here.
    QTest::keyClicks(r.box(kAccount), QStringLiteral("ra"));
    QCOMPARE(r.text(kAccount), QStringLiteral("ra"));
    QVERIFY(r.grid(kAccountList)->isVisible());
    // The typed letters match two accounts, regardless of case.
    QCOMPARE(r.grid(kAccountList)->dataRows(), 2);
}

void ReceiptTest::addShowsTheAccountsReceiptsAndTheNextNumber()
{
    ReceiptFixture r;
    r.box(kAccount)->setText(QStringLiteral("Cash"));
    r.box(kName)->setText(QStringLiteral("Rakesh"));
    r.box(kAmount)->setText(QStringLiteral("49.5"));
    r.add();
    QCOMPARE(r.fixture.messages.shown, (QStringList{"balance counted", "Item Added successfully"}));
    QCOMPARE(r.fixture.messages.icons, (QList<Messages::Icon>{Messages::Icon::None, Messages::Icon::Information}));
    // Only the receipts of the Account are listed, so number 2, booked on another account, is
    // missing between 1 and 3.
    QCOMPARE(r.receiptColumn(1), (QStringList{"refno", "1", "3"}));
    QCOMPARE(r.receiptColumn(4), (QStringList{"Amount", "100.5", "49.5"}));
    // The sum of the listed amounts, 100.5 + 49.5, shown without decimals when it is whole.
    QCOMPARE(r.text(kTotal), QStringLiteral("150"));
    QCOMPARE(r.text(kNumber), QStringLiteral("4"));
    // The fields stay, so a second Add books another receipt under the next number.
    r.add();
    // Numbers above 2 are the two receipts booked here. The balance runs on from row to row: 280 +
    // 49.5 = 329.5.
    QCOMPARE(r.fixture.db.rows(QStringLiteral("SELECT refno, credit, balance FROM ledger WHERE refno > 2")),
             (QStringList{"3|49.5|280", "4|49.5|329.5"}));
    QCOMPARE(r.text(kTotal), QStringLiteral("199.5"));
}

void ReceiptTest::addRefusesAnAmountThatIsNoNumber()
{
    ReceiptFixture r;
    r.box(kAccount)->setText(QStringLiteral("Cash"));
    r.box(kAmount)->setText(QStringLiteral("fifty"));
    r.add();
    QCOMPARE(r.fixture.messages.shown, QStringList{QStringLiteral("Amount must be a number")});
    // Row count, next number and listing are all as they were on opening, so the refused amount
    // booked nothing.
    QCOMPARE(r.fixture.db.count(QStringLiteral("ledger")), 3);
    QCOMPARE(r.text(kNumber), QStringLiteral("3"));
    QCOMPARE(r.receipts()->text(0, 1), QStringLiteral("refno"));
    QCOMPARE(r.receipts()->dataRows(), 2);
}

void ReceiptTest::accountListKeysListTheReceiptTable()
{
    ReceiptFixture r;
    Grid* list = r.grid(kAccountList);
    QTest::keyClicks(r.box(kAccount), QStringLiteral("Ca"));
    // A click copies the name and lists nothing.
    clickCell(list, 1, 0);
    QCOMPARE(r.text(kAccount), QStringLiteral("Cash"));
    QVERIFY(list->isHidden());
    QCOMPARE(r.receipts()->text(0, 1), QStringLiteral("refno"));
    QCOMPARE(r.receipts()->dataRows(), 2);
    // Any character key in the list lists the Account's rows of the receipt table.
    list->show();
    list->setFocus();
    // The key is not typed into Account, which still holds "Cash", and unlike a click or Enter it
    // leaves the list open.
    QTest::keyClick(list, Qt::Key_X);
    QVERIFY(list->isVisible());
    // The heading "receipt" in place of "refno" shows that the grid now holds another listing.
    QCOMPARE(r.receiptColumn(1), (QStringList{"receipt", "11"}));
    QCOMPARE(r.text(kTotal), QStringLiteral("40"));
    // Enter picks the current cell first.
    r.box(kAccount)->setText(QStringLiteral("Ra"));
    // The last letter comes as a key press, so the box holds "Rak" and the list is worked as if by
    // typing. Enter then replaces this part of a name with the whole one.
    QTest::keyClick(r.box(kAccount), Qt::Key_K);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(r.text(kAccount), QStringLiteral("Rakesh"));
    QVERIFY(list->isHidden());
    // An account without receipts gives an empty grid and a total of "0", whereas the total stays
    // blank as long as nothing has been listed for an account.
    QCOMPARE(r.receipts()->dataRows(), 0);
    QCOMPARE(r.text(kTotal), QStringLiteral("0"));
    QVERIFY(r.fixture.messages.shown.isEmpty());
}

void ReceiptTest::nameListPickListsTheAccountsLedgerReceipts()
{
    ReceiptFixture r;
    Grid* list = r.grid(kNameList);
    QTest::keyClicks(r.box(kName), QStringLiteral("Ram"));
    clickCell(list, 1, 0);
    QCOMPARE(r.text(kName), QStringLiteral("Ram Traders"));
    QVERIFY(list->isHidden());
    // With Account empty the list stays on the receipt table.
    QCOMPARE(r.receipts()->text(0, 1), QStringLiteral("refno"));
    QCOMPARE(r.receipts()->dataRows(), 2);
    QCOMPARE(r.text(kTotal), QString());

    r.box(kAccount)->setText(QStringLiteral("Bank"));
    // The first pick left "Ram Traders" in the box, and new letters would be added to it.
    r.box(kName)->clear();
    QTest::keyClicks(r.box(kName), QStringLiteral("Ram"));
    clickCell(list, 1, 0);
    // The listing follows Account, not the name just picked: "Ram Traders" is chosen, yet the
    // receipt of "Bank" that appears is from Rakesh.
    QCOMPARE(r.receiptColumn(3), (QStringList{"Name_of_Account", "Rakesh"}));
    QCOMPARE(r.text(kTotal), QStringLiteral("200"));
}

void ReceiptTest::escOrEnterInAccountHidesBothLists()
{
    ReceiptFixture r;
    QTest::keyClicks(r.box(kName), QStringLiteral("R"));
    QTest::keyClick(r.box(kName), Qt::Key_Escape);
    // Escape in the name box leaves its list open, so both lists are showing when Enter is pressed
    // in Account below.
    QVERIFY(r.grid(kNameList)->isVisible());
    QTest::keyClicks(r.box(kAccount), QStringLiteral("R"));
    QVERIFY(r.grid(kAccountList)->isVisible());
    QTest::keyClick(r.box(kAccount), Qt::Key_Return);
    QVERIFY(r.grid(kAccountList)->isHidden());
    QVERIFY(r.grid(kNameList)->isHidden());
    // Closing the list only hides it; its rows stay.
    QCOMPARE(r.grid(kAccountList)->dataRows(), 2);
}

QTEST_MAIN(ReceiptTest)
#include "tst_receipts.moc"
