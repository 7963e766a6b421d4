#include "screens/accounts/receipts.h"
#include "screens/accounts/receiptscreen.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "store/errors.h"
#include "store/ledger.h"
#include "support/gui.h"
#include "support/testdb.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

ReceiptEntry entry(const QString& receiptNo, const QString& amount)
{
    return {receiptNo, QStringLiteral("Cash"), amount, QStringLiteral("Ram Traders")};
}

QStringList allRows(const TableRows& rows)
{
    QStringList lines;
    for (const QStringList& row : rows.rows)
        lines << row.join(QLatin1Char('|'));
    return lines;
}

// Parties for the type-ahead, receipts of two accounts in the receipt table and in the ledger.
void addReceiptFixture(const TestDb& db)
{
    db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'Ram Traders'), (2, 'Rakesh'), (3, 'Cash')"));
    db.exec(QStringLiteral("INSERT INTO receipt (refno, dat, ac, amt, accnm) VALUES "
                           "(11, '01/02/2014', 'Ram Traders', 40, 'Cash'), (12, '01/03/2014', 'Rakesh', 60, 'Bank')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, dat, ac, credit, accnm, type) VALUES "
                           "(1, '01/02/2014', 'Ram Traders', 100.5, 'Cash', 'Receipt'), "
                           "(2, '01/03/2014', 'Rakesh', 200, 'Bank', 'Receipt')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, dat, ac, debit, type) VALUES (1, '01/04/2014', 'Cash', 70, 'payment')"));
}

struct ReceiptFixture {
    ReceiptFixture()
    {
        addReceiptFixture(fixture.db);
        screen = new ReceiptScreen(fixture.context);
        screen->resize(screen->sizeHint());
        showActive(screen);
        screen->activate();
    }
    ~ReceiptFixture() { delete screen; }

    TextBox* box(const char* name) const { return control<TextBox>(screen, QLatin1String(name)); }
    QString text(const char* name) const { return box(name)->text(); }
    Grid* grid(const char* name) const { return control<Grid>(screen, QLatin1String(name)); }
    Grid* receipts() const { return grid("MSHFlexGrid1"); }
    QStringList receiptColumn(int column) const
    {
        QStringList cells;
        for (int r = 0; r <= receipts()->dataRows(); ++r)
            cells << receipts()->text(r, column);
        return cells;
    }
    void add() const { QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command1")), Qt::LeftButton); }

    TestContext fixture;
    ReceiptScreen* screen = nullptr;
};

} // namespace

class ReceiptTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbersCountReceiptsOnly();
    void addStoresTheReceiptRow();
    void balanceOverTheWholeLedger_data();
    void balanceOverTheWholeLedger();
    void takenNumberMovesToTheNextFree();
    void refusedFieldsStoreNothing_data();
    void refusedFieldsStoreNothing();
    void failedBalanceUpdateStoresNothing();
    void accountListsAndTotals();

    void screenOpensOnTheReceiptTable();
    void addShowsTheAccountsReceiptsAndTheNextNumber();
    void addRefusesAnAmountThatIsNoNumber();
    void accountListKeysListTheReceiptTable();
    void nameListPickListsTheAccountsLedgerReceipts();
    void escOrEnterInAccountHidesBothLists();
};

void ReceiptTest::numbersCountReceiptsOnly()
{
    TestDb db;
    QCOMPARE(nextReceiptNumber(db.store()), 1);
    db.exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (7, 10, 'payment')"));
    QCOMPARE(nextReceiptNumber(db.store()), 1);
    DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    const ReceiptAdded added = addReceipt(db.store(), dates, entry(QStringLiteral("1"), QStringLiteral("5")));
    QCOMPARE(added.nextReceiptNo, 2);
    QCOMPARE(nextReceiptNumber(db.store()), 2);
    QCOMPARE(nextLedgerRefno(db.store(), QStringLiteral("payment")), 8);
}

void ReceiptTest::addStoresTheReceiptRow()
{
    TestDb db;
    DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    // Nine significant digits: a seven-digit figure would lose the paise.
    const ReceiptAdded added =
        addReceipt(db.store(), dates, entry(QStringLiteral("1"), QStringLiteral("1234567.89")));
    QCOMPARE(db.rows(QStringLiteral("SELECT refno, dat, ac, debit, credit, accnm, type, balance FROM ledger")),
             QStringList{QStringLiteral("1|%1|Ram Traders|NULL|1234567.89|Cash|Receipt|1234567.89").arg(dates.today())});
    QCOMPARE(db.rows(QStringLiteral("SELECT datkey FROM ledger")),
             QStringList{QString::number(dateKey(QDate::currentDate()))});
    QCOMPARE(added.notices.size(), 2);
    QCOMPARE(added.notices.at(0).text, QStringLiteral("balance counted"));
    QCOMPARE(added.notices.at(0).icon, Messages::Icon::None);
    QCOMPARE(added.notices.at(1).text, QStringLiteral("Item Added successfully"));
    QCOMPARE(added.notices.at(1).icon, Messages::Icon::Information);
    QCOMPARE(added.accountReceipts.total, 1234567.89);
    QCOMPARE(allRows(added.accountReceipts.rows),
             QStringList{QStringLiteral("1|%1|Ram Traders|1234567.89").arg(dates.today())});
}

void ReceiptTest::balanceOverTheWholeLedger_data()
{
    QTest::addColumn<double>("earlierReceipt");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("payments");
    QTest::addColumn<QString>("balance");
    QTest::newRow("receipts 500, payments 800") << 200.0 << "300" << 800.0 << "300";
    QTest::newRow("receipts 800, payments 500") << 300.0 << "500" << 500.0 << "300";
    QTest::newRow("equal totals") << 200.0 << "300" << 500.0 << "0";
    // Single precision would round this to 8388608.
    QTest::newRow("no digits lost") << 8388608.0 << "0.25" << 0.0 << "8388608.25";
}

void ReceiptTest::balanceOverTheWholeLedger()
{
    QFETCH(double, earlierReceipt);
    QFETCH(QString, amount);
    QFETCH(double, payments);
    QFETCH(QString, balance);
    TestDb db;
    // An earlier receipt of another account, and two payments.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, credit, accnm, type) VALUES (3, 'Sita', ?, 'Bank', 'Receipt')"),
            {earlierReceipt});
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, debit, type) VALUES (4, 'Sita', ?, 'payment'), (5, 'Sita', 0, 'payment')"),
            {payments});
    const ReceiptAdded added = addReceipt(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), entry(QStringLiteral("4"), amount));
    QCOMPARE(db.rows(QStringLiteral("SELECT type, refno, balance FROM ledger ORDER BY rowid")),
             (QStringList{"Receipt|3|NULL", "payment|4|NULL", "payment|5|NULL", "Receipt|4|" + balance}));
    QCOMPARE(added.notices.size(), 2);
}

void ReceiptTest::takenNumberMovesToTheNextFree()
{
    TestDb db;
    // Another counter booked receipts 4 and 5 while this one showed 4.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, credit, accnm, type) VALUES (4, 'Sita', 10, 'Bank', 'Receipt'),"
                           " (5, 'Sita', 20, 'Bank', 'Receipt')"));
    const ReceiptAdded added = addReceipt(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), entry(QStringLiteral("4"), QStringLiteral("70")));
    QCOMPARE(db.rows(QStringLiteral("SELECT refno, credit, balance FROM ledger ORDER BY rowid")),
             (QStringList{"4|10|NULL", "5|20|NULL", "6|70|100"}));
    QCOMPARE(added.notices.first().text, QStringLiteral("Receipt No 4 was already taken; the receipt was booked as No 6"));
    QCOMPARE(added.nextReceiptNo, 7);
}

void ReceiptTest::refusedFieldsStoreNothing_data()
{
    QTest::addColumn<QString>("receiptNo");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty receipt number") << "" << "50" << "Receipt No must be a number";
    QTest::newRow("receipt number of letters") << "abc" << "50" << "Receipt No must be a number";
    QTest::newRow("receipt number with a fraction") << "1.5" << "50" << "Receipt No must be a whole number";
    QTest::newRow("empty amount") << "1" << "" << "Amount must be a number";
    QTest::newRow("amount with letters after it") << "1" << "12kg" << "Amount must be a number";
}

void ReceiptTest::refusedFieldsStoreNothing()
{
    QFETCH(QString, receiptNo);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    TestDb db;
    try {
        addReceipt(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), entry(receiptNo, amount));
        QFAIL("the receipt was stored");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), message);
    }
    QCOMPARE(db.count(QStringLiteral("ledger")), 0);
}

void ReceiptTest::failedBalanceUpdateStoresNothing()
{
    TestDb db;
    db.failUpdates(QStringLiteral("ledger"));
    QVERIFY_THROWS_EXCEPTION(DbError, addReceipt(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")),
                                                 entry(QStringLiteral("1"), QStringLiteral("50"))));
    QCOMPARE(db.count(QStringLiteral("ledger")), 0);
}

void ReceiptTest::accountListsAndTotals()
{
    TestDb db;
    addReceiptFixture(db);
    const ReceiptList ledger = readReceiptList(db.store(), ledgerReceiptsOf(QStringLiteral("cash")));
    QCOMPARE(ledger.rows.headers, (QStringList{"refno", "Date1", "Name_of_Account", "Amount"}));
    QCOMPARE(allRows(ledger.rows), QStringList{QStringLiteral("1|01/02/2014|Ram Traders|100.5")});
    QCOMPARE(ledger.total, 100.5);

    const ReceiptList table = readReceiptList(db.store(), receiptTableRowsOf(QStringLiteral("Bank")));
    QCOMPARE(table.rows.headers, (QStringList{"receipt", "Date1", "Name_of_Account", "Amount"}));
    QCOMPARE(allRows(table.rows), QStringList{QStringLiteral("12|01/03/2014|Rakesh|60")});
    QCOMPARE(table.total, 60.0);

    const ReceiptList none = readReceiptList(db.store(), ledgerReceiptsOf(QStringLiteral("Nobody")));
    QCOMPARE(none.rows.rows.size(), 0);
    QCOMPARE(none.total, 0.0);
}

void ReceiptTest::screenOpensOnTheReceiptTable()
{
    ReceiptFixture r;
    QCOMPARE(r.text("Text3"), QStringLiteral("3"));
    QCOMPARE(r.receipts()->text(0, 1), QStringLiteral("refno"));
    QCOMPARE(r.receipts()->dataRows(), 2);
    QCOMPARE(r.receipts()->columnWidthTwips(3), 3000);
    QCOMPARE(control<QLabel>(r.screen, QStringLiteral("Label6"))->text(), r.fixture.dates.today());
    QCOMPARE(QApplication::focusWidget(), r.box("Text4"));
    // Typed text is kept as typed here.
    QTest::keyClicks(r.box("Text4"), QStringLiteral("ra"));
    QCOMPARE(r.text("Text4"), QStringLiteral("ra"));
    QVERIFY(r.grid("MSHFlexGrid3")->isVisible());
    QCOMPARE(r.grid("MSHFlexGrid3")->dataRows(), 2);
}

void ReceiptTest::addShowsTheAccountsReceiptsAndTheNextNumber()
{
    ReceiptFixture r;
    r.box("Text4")->setText(QStringLiteral("Cash"));
    r.box("Text1")->setText(QStringLiteral("Rakesh"));
    r.box("Text2")->setText(QStringLiteral("49.5"));
    r.add();
    QCOMPARE(r.fixture.messages.shown, (QStringList{"balance counted", "Item Added successfully"}));
    QCOMPARE(r.fixture.messages.icons, (QList<Messages::Icon>{Messages::Icon::None, Messages::Icon::Information}));
    QCOMPARE(r.receiptColumn(1), (QStringList{"refno", "1", "3"}));
    QCOMPARE(r.receiptColumn(4), (QStringList{"Amount", "100.5", "49.5"}));
    QCOMPARE(r.text("Text33"), QStringLiteral("150"));
    QCOMPARE(r.text("Text3"), QStringLiteral("4"));
    // The fields stay, so a second Add books another receipt under the next number.
    r.add();
    QCOMPARE(r.fixture.db.rows(QStringLiteral("SELECT refno, credit, balance FROM ledger WHERE refno > 2")),
             (QStringList{"3|49.5|280", "4|49.5|329.5"}));
    QCOMPARE(r.text("Text33"), QStringLiteral("199.5"));
}

void ReceiptTest::addRefusesAnAmountThatIsNoNumber()
{
    ReceiptFixture r;
    r.box("Text4")->setText(QStringLiteral("Cash"));
    r.box("Text2")->setText(QStringLiteral("fifty"));
    r.add();
    QCOMPARE(r.fixture.messages.shown, QStringList{QStringLiteral("Amount must be a number")});
    QCOMPARE(r.fixture.db.count(QStringLiteral("ledger")), 3);
    QCOMPARE(r.text("Text3"), QStringLiteral("3"));
    QCOMPARE(r.receipts()->text(0, 1), QStringLiteral("refno"));
    QCOMPARE(r.receipts()->dataRows(), 2);
}

void ReceiptTest::accountListKeysListTheReceiptTable()
{
    ReceiptFixture r;
    Grid* list = r.grid("MSHFlexGrid3");
    QTest::keyClicks(r.box("Text4"), QStringLiteral("Ca"));
    // A click copies the name and lists nothing.
    clickCell(list, 1, 0);
    QCOMPARE(r.text("Text4"), QStringLiteral("Cash"));
    QVERIFY(list->isHidden());
    QCOMPARE(r.receipts()->text(0, 1), QStringLiteral("refno"));
    QCOMPARE(r.receipts()->dataRows(), 2);
    // Any character key in the list lists the Account's rows of the receipt table.
    list->show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_X);
    QVERIFY(list->isVisible());
    QCOMPARE(r.receiptColumn(1), (QStringList{"receipt", "11"}));
    QCOMPARE(r.text("Text33"), QStringLiteral("40"));
    // Enter picks the current cell first.
    r.box("Text4")->setText(QStringLiteral("Ra"));
    QTest::keyClick(r.box("Text4"), Qt::Key_K);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(r.text("Text4"), QStringLiteral("Rakesh"));
    QVERIFY(list->isHidden());
    QCOMPARE(r.receipts()->dataRows(), 0);
    QCOMPARE(r.text("Text33"), QStringLiteral("0"));
    QVERIFY(r.fixture.messages.shown.isEmpty());
}

void ReceiptTest::nameListPickListsTheAccountsLedgerReceipts()
{
    ReceiptFixture r;
    Grid* list = r.grid("MSHFlexGrid2");
    QTest::keyClicks(r.box("Text1"), QStringLiteral("Ram"));
    clickCell(list, 1, 0);
    QCOMPARE(r.text("Text1"), QStringLiteral("Ram Traders"));
    QVERIFY(list->isHidden());
    // With Account empty the list stays on the receipt table.
    QCOMPARE(r.receipts()->text(0, 1), QStringLiteral("refno"));
    QCOMPARE(r.receipts()->dataRows(), 2);
    QCOMPARE(r.text("Text33"), QString());

    r.box("Text4")->setText(QStringLiteral("Bank"));
    r.box("Text1")->clear();
    QTest::keyClicks(r.box("Text1"), QStringLiteral("Ram"));
    clickCell(list, 1, 0);
    QCOMPARE(r.receiptColumn(3), (QStringList{"Name_of_Account", "Rakesh"}));
    QCOMPARE(r.text("Text33"), QStringLiteral("200"));
}

void ReceiptTest::escOrEnterInAccountHidesBothLists()
{
    ReceiptFixture r;
    QTest::keyClicks(r.box("Text1"), QStringLiteral("R"));
    QTest::keyClick(r.box("Text1"), Qt::Key_Escape);
    QVERIFY(r.grid("MSHFlexGrid2")->isVisible());
    QTest::keyClicks(r.box("Text4"), QStringLiteral("R"));
    QVERIFY(r.grid("MSHFlexGrid3")->isVisible());
    QTest::keyClick(r.box("Text4"), Qt::Key_Return);
    QVERIFY(r.grid("MSHFlexGrid3")->isHidden());
    QVERIFY(r.grid("MSHFlexGrid2")->isHidden());
    QCOMPARE(r.grid("MSHFlexGrid3")->dataRows(), 2);
}

QTEST_MAIN(ReceiptTest)
#include "tst_receipts.moc"
