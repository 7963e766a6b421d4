/*
 * Runs the receipt actions against a fresh test database: numbering, the stored row, the balance,
 * refusals, failed writes and the lists per account. Most tests call addReceipt with an entry that
 * varies only in number and amount, then read the tables back with SQL to see what was really
 * stored. Ledger rows inserted directly stand for earlier bookings and have no balance of their
 * own. The refusal tests also compare the tables afterwards, since a receipt must be stored whole
 * or not at all.
 */
#include "shop/receiptfixture.h"
#include "shop/accounts/receipts.h"
#include "store/dberror.h"
#include "store/ledger.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// The account and the party are fixed, so tests differ only in what they pass; both values arrive
// as typed text and are parsed by addReceipt.
ReceiptEntry entry(const QString& receiptNo, const QString& amount)
{
    return {receiptNo, QStringLiteral("Cash"), amount, QStringLiteral("Ram Traders")};
}

// Joins the cells with a bar, the form the database helper's rows have, so expected values are
// written the same way for both.
QStringList allRows(const TextRows& rows)
{
    QStringList lines;
    for (const QStringList& row : rows.rows)
        lines << row.join(QLatin1Char('|'));
    return lines;
}

} // namespace

class ReceiptActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbersCountReceiptsOnly();
    void addStoresTheReceiptRow();
    void balanceOverTheWholeLedger_data();
    void balanceOverTheWholeLedger();
    void takenNumberMovesToTheNextFree();
    void refusedFieldsStoreNothing_data();
    void refusedFieldsStoreNothing();
    void failedWriteStoresNothing_data();
    void failedWriteStoresNothing();
    void receiptThatWouldOverflowTheLedgerIsRefused();
    void accountListsAndTotals();
};

// Receipts and payments are numbered apart in one table. Payment 7 leaves the next receipt at 1,
// and receipt 1 leaves the next payment at 8.
void ReceiptActionsTest::numbersCountReceiptsOnly()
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

void ReceiptActionsTest::addStoresTheReceiptRow()
{
    TestDb db;
    DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    // Nine significant digits: a seven-digit figure would lose the paise.
    const ReceiptAdded added =
        addReceipt(db.store(), dates, entry(QStringLiteral("1"), QStringLiteral("1234567.89")));
    // The debit stays NULL, and with nothing else in the ledger the balance equals the amount.
    QCOMPARE(db.rows(QStringLiteral("SELECT refno, dat, ac, debit, credit, accnm, type, balance FROM ledger")),
             QStringList{QStringLiteral("1|%1|Ram Traders|NULL|1234567.89|Cash|Receipt|1234567.89").arg(dates.today())});
    // The key is the same day as the text date, held as a number that can be compared and sorted.
    QCOMPARE(db.rows(QStringLiteral("SELECT datkey FROM ledger")),
             QStringList{QString::number(dateKey(QDate::currentDate()))});
    // The order matters: the plain notice about the balance comes first, then the message that the
    // receipt was added.
    QCOMPARE(added.outcome.notices().size(), 2);
    QCOMPARE(added.outcome.notices().at(0).text, QStringLiteral("balance counted"));
    QCOMPARE(added.outcome.notices().at(0).kind, Notice::Kind::Plain);
    QCOMPARE(added.outcome.notices().at(1).text, QStringLiteral("Item Added successfully"));
    QCOMPARE(added.outcome.notices().at(1).kind, Notice::Kind::Information);
    // The list returned with the result already holds the new receipt, so a caller need not read
    // it again.
    QCOMPARE(added.accountReceipts.total.text(), QStringLiteral("1234567.89"));
    QCOMPARE(allRows(added.accountReceipts.rows),
             QStringList{QStringLiteral("1|%1|Ram Traders|1234567.89").arg(dates.today())});
}

// The balance is the difference between all receipts and all payments, without its sign: 200 + 300
// - 800 is -300 and is stored as 300, the same as 300 + 500 - 500.
void ReceiptActionsTest::balanceOverTheWholeLedger_data()
{
    QTest::addColumn<double>("earlierReceipt");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<double>("payments");
    QTest::addColumn<QString>("balance");
    QTest::newRow("receipts 500, payments 800") << 200.0 << "300" << 800.0 << "300";
    QTest::newRow("receipts 800, payments 500") << 300.0 << "500" << 500.0 << "300";
    // Equal totals store a 0, not a NULL.
    QTest::newRow("equal totals") << 200.0 << "300" << 500.0 << "0";
    // Single precision would round this to 8388608.
    QTest::newRow("no digits lost") << 8388608.0 << "0.25" << 0.0 << "8388608.25";
}

void ReceiptActionsTest::balanceOverTheWholeLedger()
{
    QFETCH(double, earlierReceipt);
    QFETCH(QString, amount);
    QFETCH(double, payments);
    QFETCH(QString, balance);
    TestDb db;
    // An earlier receipt of another account, and two payments.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, credit, accnm, type) VALUES (3, 'Sita', ?, 'Bank', 'Receipt')"),
            {earlierReceipt});
    // The payment of 0 changes no total but takes payment number 5. Neither payment number stands
    // in the way of receipt 4.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, debit, type) VALUES (4, 'Sita', ?, 'payment'), (5, 'Sita', 0, 'payment')"),
            {payments});
    const ReceiptAdded added = addReceipt(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), entry(QStringLiteral("4"), amount));
    // Only the new receipt gets a balance; rows already in the ledger are left as they are.
    QCOMPARE(db.rows(QStringLiteral("SELECT type, refno, balance FROM ledger ORDER BY rowid")),
             (QStringList{"Receipt|3|NULL", "payment|4|NULL", "payment|5|NULL", "Receipt|4|" + balance}));
    // Two notices mean that no renumbering was reported: the number was free although payment 4
    // exists.
    QCOMPARE(added.outcome.notices().size(), 2);
}

void ReceiptActionsTest::takenNumberMovesToTheNextFree()
{
    TestDb db;
    // Another counter booked receipts 4 and 5 while this one showed 4.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, credit, accnm, type) VALUES (4, 'Sita', 10, 'Bank', 'Receipt'),"
                           " (5, 'Sita', 20, 'Bank', 'Receipt')"));
    const ReceiptAdded added = addReceipt(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), entry(QStringLiteral("4"), QStringLiteral("70")));
    // The number after the highest receipt is used, 5 + 1 = 6, and the balance is 10 + 20 + 70 =
    // 100.
    QCOMPARE(db.rows(QStringLiteral("SELECT refno, credit, balance FROM ledger ORDER BY rowid")),
             (QStringList{"4|10|NULL", "5|20|NULL", "6|70|100"}));
    // The change of number is reported ahead of the other notices.
    QCOMPARE(added.outcome.notices().first().text, QStringLiteral("Receipt No 4 was already taken; the receipt was booked as No 6"));
    QCOMPARE(added.nextReceiptNo, 7);
}

void ReceiptActionsTest::refusedFieldsStoreNothing_data()
{
    QTest::addColumn<QString>("receiptNo");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty receipt number") << "" << "50" << "Receipt No must be a number";
    QTest::newRow("receipt number of letters") << "abc" << "50" << "Receipt No must be a number";
    // This does parse as a number, so it gets a message of its own.
    QTest::newRow("receipt number with a fraction") << "1.5" << "50" << "Receipt No must be a whole number";
    QTest::newRow("empty amount") << "1" << "" << "Amount must be a number";
    // The text must be a number to its end; it is not cut down to 12.
    QTest::newRow("amount with letters after it") << "1" << "12kg" << "Amount must be a number";
}

void ReceiptActionsTest::refusedFieldsStoreNothing()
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

void ReceiptActionsTest::failedWriteStoresNothing_data()
{
    // The table whose inserts are made to fail. With the journal, the ledger row has already been
    // written when the failure comes, so it must be taken back.
    QTest::addColumn<QString>("table");
    QTest::newRow("the ledger row") << "ledger";
    QTest::newRow("the journal row, written after the ledger's") << "journal";
}

void ReceiptActionsTest::failedWriteStoresNothing()
{
    QFETCH(QString, table);
    TestDb db;
    // This receipt goes in before inserts are made to fail, so the comparisons below run against
    // tables that already hold something.
    addReceipt(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), entry(QStringLiteral("1"), QStringLiteral("20")));
    const QStringList ledger = db.rows(QStringLiteral("select * from ledger"));
    const QStringList journal = db.rows(QStringLiteral("select * from journal"));
    db.failInserts(table);
    QVERIFY_THROWS_EXCEPTION(DbError, addReceipt(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")),
                                                 entry(QStringLiteral("2"), QStringLiteral("50"))));
    QCOMPARE(db.rows(QStringLiteral("select * from ledger")), ledger);
    QCOMPARE(db.rows(QStringLiteral("select * from journal")), journal);
    // The running totals are rolled back too. In ten-thousandths the first receipt's 20 is 200000;
    // had the second one's 50 been left in, it would read 700000.
    QCOMPARE(db.rows(QStringLiteral("select receiptunits, paymentunits from ledgertotals")), QStringList{"200000|0"});
}

// The first amount is accepted, so it is not too large by itself. In ten-thousandths it makes
// 600000000000000000, and the same amount again would bring the total to 1200000000000000000,
// which is refused before anything changes.
void ReceiptActionsTest::receiptThatWouldOverflowTheLedgerIsRefused()
{
    TestDb db;
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    addReceipt(db.store(), dates, entry(QStringLiteral("1"), QStringLiteral("60000000000000")));
    const QStringList before = db.rows(QStringLiteral("select * from ledger"));
    try {
        addReceipt(db.store(), dates, entry(QStringLiteral("2"), QStringLiteral("60000000000000")));
        QFAIL("the receipt was stored");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), QStringLiteral("Amount is too large"));
    }
    QCOMPARE(db.rows(QStringLiteral("select * from ledger")), before);
    QCOMPARE(db.rows(QStringLiteral("select receiptunits, paymentunits from ledgertotals")),
             QStringList{"600000000000000000|0"});
}

void ReceiptActionsTest::accountListsAndTotals()
{
    TestDb db;
    addReceiptFixture(db);
    const ReceiptList ledger = readReceiptList(db.store(), ledgerReceiptsOf(db.store(), QStringLiteral("cash")));
    QCOMPARE(ledger.rows.headers, (QStringList{"refno", "Date1", "Name_of_Account", "Amount"}));
    QCOMPARE(allRows(ledger.rows), QStringList{QStringLiteral("1|01/02/2014|Ram Traders|100.5")});
    QCOMPARE(ledger.total.text(), QStringLiteral("100.5"));

    // The receipt table names its number column "receipt" where the ledger has "refno"; the other
    // headings are the same.
    const ReceiptList table = readReceiptList(db.store(), receiptTableRowsOf(QStringLiteral("Bank")));
    QCOMPARE(table.rows.headers, (QStringList{"receipt", "Date1", "Name_of_Account", "Amount"}));
    QCOMPARE(allRows(table.rows), QStringList{QStringLiteral("12|01/03/2014|Rakesh|60")});
    QCOMPARE(table.total.text(), QStringLiteral("60"));

    const ReceiptList none = readReceiptList(db.store(), ledgerReceiptsOf(db.store(), QStringLiteral("Nobody")));
    QCOMPARE(none.rows.rows.size(), 0);
    // An account without receipts totals 0, though an SQL sum over no rows is NULL.
    QCOMPARE(none.total.text(), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(ReceiptActionsTest)

#include "tst_receipt_actions.moc"
