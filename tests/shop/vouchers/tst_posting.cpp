/*
 * Posts sale and purchase lines to a shop database and checks both what the clerk is shown and
 * what the tables then hold. A line is built with VoucherShop::line, goes through post into
 * postLine, and comes back as messages, the voucher's lines and a total; the stored rows are then
 * read with plain SQL. Each test builds its own VoucherShop, so voucher numbers and stock start
 * afresh and no test leans on another. The two tests of refused and failing lines take a snapshot
 * of the tables first and compare it afterwards, because an Add has to be stored whole or not at
 * all.
 */
#include "shop/fixture.h"

#include "shop/vouchers/posting.h"
#include "shop/vouchers/voucherbook.h"
#include "store/dberror.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// The headings expected after a sale, and also after a purchase of a product that already has
// stock; the first purchase of a product is expected to come back under other headings.
const QStringList kSaleHeadings = {QStringLiteral("Item"), QStringLiteral("qty"), QStringLiteral("rate"),
                                   QStringLiteral("amount")};

PostResult post(const VoucherShop& shop, const VoucherBook& book, const LineFields& fields)
{
    // Nothing is caught here: the tests of refused and failing lines depend on the exception
    // reaching them.
    return postLine(shop.db.store(), book, fields);
}

// What an action must leave untouched when it is refused or fails.
QStringList everything(const VoucherShop& shop)
{
    // One entry for each table, led by its name, so that a failed comparison points at the table
    // that changed. The journal is not among them; a test that cares about it has to count it
    // separately.
    QStringList all;
    // Whole rows are read, not counts, so an altered figure in an old row shows as well as an
    // added row. Ordering by rowid keeps two snapshots of the same data equal.
    for (const char* table : {"sales", "salesmain", "purchase", "purchasemain", "stock", "ledger"})
        all << QLatin1String(table) + QLatin1Char('=')
                   + shop.db.rows(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table))).join(QLatin1Char(';'));
    return all;
}

} // namespace

// Qt Test runs a slot once for each row that its namesake ending in _data supplies, and runs that
// namesake only for its rows. A new test has to be declared among these private slots to be run.
class PostingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberingPerTypeAndScreen();
    void firstAndSecondAddOfACashSale();
    void debitSaleWritesPaymentAndBalance_data();
    void debitSaleWritesPaymentAndBalance();
    void paymentNumbersGoPast32767();
    void saleOfAProductNeverBought();
    void saleBeyondStockGoesNegative();
    void firstAndSecondPurchase();
    void fractionalQuantityMovesStockExactly();
    void addOntoAnExistingVoucherNumber();
    void largeFiguresKeepTheirDigits();
    void refusedLineWritesNothing_data();
    void refusedLineWritesNothing();
    void failureMidwayLeavesNothing_data();
    void failureMidwayLeavesNothing();
};

// The next number is one past the highest header of the same book and the same type, and 1 where
// there is none.
void PostingTest::numberingPerTypeAndScreen()
{
    VoucherShop shop;
    const Store& store = shop.db.store();
    QCOMPARE(nextVoucherNumber(store, salesBook(), QStringLiteral("C")), QStringLiteral("1"));
    // C now holds 1 and 2, and D holds 1, so the next numbers are 3 and 2; a count shared by both
    // types would give the same number twice.
    shop.db.exec(QStringLiteral("insert into salesmain (invoice, trans) values (1, 'C'), (2, 'C'), (1, 'D')"));
    QCOMPARE(nextVoucherNumber(store, salesBook(), QStringLiteral("C")), QStringLiteral("3"));
    QCOMPARE(nextVoucherNumber(store, salesBook(), QStringLiteral("D")), QStringLiteral("2"));
    QCOMPARE(nextVoucherNumber(store, salesBook(), QString()), QStringLiteral("1"));
    // The sales headers stored above must not move the purchase numbers on.
    QCOMPARE(nextVoucherNumber(store, purchaseBook(), QStringLiteral("C")), QStringLiteral("1"));
    // 40000 does not fit a signed 16-bit integer, so a number kept in one would not come back as
    // 40001.
    shop.db.exec(QStringLiteral("insert into purchasemain (pono, trans) values (40000, 'C')"));
    QCOMPARE(nextVoucherNumber(store, purchaseBook(), QStringLiteral("C")), QStringLiteral("40001"));
}

// The first Add of a number creates the voucher's header and says so; the second only adds to it,
// without a message.
void PostingTest::firstAndSecondAddOfACashSale()
{
    VoucherShop shop;
    // 3 at 12.5 makes the 37.5 expected as the line's amount, as the total and as the header's
    // netamt.
    PostResult first = post(shop, salesBook(), VoucherShop::line("1", "C", "SOAP", "3", "12.5"));
    QCOMPARE(first.outcome.texts(), QStringList{QStringLiteral("Party transcation completed")});
    QCOMPARE(first.lines.headers, kSaleHeadings);
    QCOMPARE(first.lines.rows, (QVector<QStringList>{{"SOAP", "3", "12.5", "37.5"}}));
    QCOMPARE(first.total, QStringLiteral("37.5"));
    QVERIFY(first.refillProducts);
    QCOMPARE(shop.db.rows(QStringLiteral("select cmpid, psrno, invoice, prodname, party, model, qty, rate, amount, "
                                         "trans, status from sales")),
             QStringList{QStringLiteral("HUL|1|1|SOAP|RAVI|S1|3|12.5|37.5|C|u")});
    // The figures are bought, used and left: 10 bought less 3 sold leaves 7.
    QCOMPARE(shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|3|7"));
    QCOMPARE(shop.db.rows(QStringLiteral("select invoice, dat, party, trans, netamt from salesmain")),
             QStringList{QStringLiteral("1|03/14/2026|RAVI|C|37.5")});

    // 2 at 45 is 90, and 37.5 + 90 = 127.5. The header must be updated in place: a second header
    // row would fail the comparison of salesmain.
    PostResult second = post(shop, salesBook(), VoucherShop::line("1", "C", "TEA", "2", "45"));
    QVERIFY(second.outcome.texts().isEmpty());
    QCOMPARE(second.lines.rows.size(), 2);
    QCOMPARE(second.total, QStringLiteral("127.5"));
    QCOMPARE(shop.db.rows(QStringLiteral("select invoice, netamt from salesmain")), QStringList{QStringLiteral("1|127.5")});
    // A cash sale books no payment, so the ledger stays empty after both Adds.
    QCOMPARE(shop.db.count(QStringLiteral("ledger")), 0);
}

void PostingTest::debitSaleWritesPaymentAndBalance_data()
{
    QTest::addColumn<QString>("trans");
    QTest::newRow("D") << QStringLiteral("D");
}

// A debit sale also writes a payment row to the ledger for each Add, with the balance as it stands
// after that payment.
void PostingTest::debitSaleWritesPaymentAndBalance()
{
    QFETCH(QString, trans);
    VoucherShop shop;
    shop.db.exec(QStringLiteral("insert into ledger (refno, ac, credit, type) values (1, 'RAVI', 100, 'Receipt')"));
    // This payment belongs to another account, yet its 30 counts in the balance expected below.
    // Its refno 4 is the highest in the ledger, so the new payment becomes 5.
    shop.db.exec(QStringLiteral("insert into ledger (refno, ac, debit, type) values (4, 'OTHER', 30, 'payment')"));
    PostResult first = post(shop, salesBook(), VoucherShop::line("1", trans, "TEA", "1", "45"));
    QCOMPARE(first.outcome.texts(), (QStringList{"balance counted", "Party transcation completed"}));
    // 100 received against 30 + 45 paid: the balance is 25.
    QCOMPARE(shop.db.rows(QStringLiteral("select refno, dat, ac, debit, type, balance from ledger where refno=5")),
             QStringList{QStringLiteral("5|03/14/2026|RAVI|45|payment|25")});
    // The balance is stored as the size of the difference, without a sign: 25 while receipts lead,
    // 65 once payments do. The header exists by now, so only the ledger's message is expected.
    PostResult second = post(shop, salesBook(), VoucherShop::line("1", trans, "TEA", "2", "45"));
    QCOMPARE(second.outcome.texts(), QStringList{QStringLiteral("balance counted")});
    // Payments now pass the receipts: 30 + 45 + 90 - 100.
    QCOMPARE(shop.db.rows(QStringLiteral("select refno, debit, balance from ledger where refno=6")),
             QStringList{QStringLiteral("6|90|65")});
}

void PostingTest::paymentNumbersGoPast32767()
{
    VoucherShop shop;
    shop.db.exec(QStringLiteral("insert into ledger (refno, debit, type) values (32767, 1, 'payment')"));
    post(shop, salesBook(), VoucherShop::line("1", "D", "TEA", "1", "45"));
    // A number that wrapped round to a negative one would leave the highest at 32767, so the
    // maximum alone shows that the new row took 32768.
    QCOMPARE(shop.db.rows(QStringLiteral("select max(refno) from ledger")), QStringList{QStringLiteral("32768")});
}

// A product without a stock row can still be sold: the sale creates the row with nothing bought
// and a negative remainder.
void PostingTest::saleOfAProductNeverBought()
{
    VoucherShop shop;
    PostResult posted = post(shop, salesBook(), VoucherShop::line("1", "C", "TEA", "2", "45"));
    QCOMPARE(posted.outcome.texts(), QStringList{QStringLiteral("Party transcation completed")});
    QCOMPARE(shop.db.count(QStringLiteral("sales")), 1);
    QCOMPARE(shop.db.count(QStringLiteral("salesmain")), 1);
    // Its stock row starts with the sale, so that a later purchase leaves the true figure.
    QCOMPARE(shop.db.rows(QStringLiteral("select cmpid, psrno, model, totqty, usedqty, stk from stock where prodname='TEA'")),
             QStringList{QStringLiteral("TAT|1|T1|0|2|-2")});
    // The purchase adds to the row the sale made: 0 + 5 bought, 2 still used, so 3 are left.
    post(shop, purchaseBook(), VoucherShop::line("1", "C", "TEA", "5", "40"));
    QCOMPARE(shop.stockOf(QStringLiteral("TEA")), QStringLiteral("5|2|3"));
    // The sale had no order to record, so the purchase must fill in its own number, party, rate
    // and amount, here 5 at 40 = 200.
    QCOMPARE(shop.db.rows(QStringLiteral("select pono, party, rate, amt from stock where prodname='TEA'")),
             QStringList{QStringLiteral("1|RAVI|40|200")});
}

// Selling more than is left is not refused: with 3 left, a sale of 5 brings used from 7 to 12 and
// the remainder to 10 - 12 = -2.
void PostingTest::saleBeyondStockGoesNegative()
{
    VoucherShop shop;
    shop.db.exec(QStringLiteral("update stock set usedqty=7, stk=3"));
    post(shop, salesBook(), VoucherShop::line("1", "C", "SOAP", "5", "12.5"));
    QCOMPARE(shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|12|-2"));
}

// The first purchase of a product inserts its stock row and the next one updates it; the messages,
// the headings and the refill of the product list differ between the two.
void PostingTest::firstAndSecondPurchase()
{
    VoucherShop shop;
    LineFields bought = VoucherShop::line("1", "C", "TEA", "6", "40");
    // A party unlike the one the fixture's line carries shows that the stock row takes it from the
    // line posted.
    bought.party = QStringLiteral("TATA TRADERS");
    PostResult first = post(shop, purchaseBook(), bought);
    // The leading space is part of the message and is compared with it.
    QCOMPARE(first.outcome.texts(), (QStringList{" stock added successfully", "Party transcation completed"}));
    QCOMPARE(first.lines.headers.first(), QStringLiteral("prodname"));
    QVERIFY(first.refillProducts);
    QCOMPARE(shop.db.rows(QStringLiteral("select cmpid, pono, psrno, prodname, model, party, totqty, rate, amt, "
                                         "usedqty, stk from stock where prodname='TEA'")),
             QStringList{QStringLiteral("TAT|1|1|TEA|T1|TATA TRADERS|6|40|240|NULL|6")});
    QCOMPARE(shop.db.rows(QStringLiteral("select pono, trans, status from purchase")), QStringList{"1|C|u"});
    QCOMPARE(shop.db.rows(QStringLiteral("select pono, netamt from purchasemain")), QStringList{"1|240"});

    // A sale in between leaves 6 - 4 = 2, so the second purchase must keep the used figure: 6 + 5
    // = 11 bought, 4 used, 7 left.
    post(shop, salesBook(), VoucherShop::line("1", "C", "TEA", "4", "45"));
    PostResult second = post(shop, purchaseBook(), VoucherShop::line("2", "C", "TEA", "5", "40"));
    // Number 2 is a new voucher, so its header is created and announced again, although the
    // product's stock row is only updated.
    QCOMPARE(second.outcome.texts(), (QStringList{"Stock Updated Successfully", "Party transcation completed"}));
    QCOMPARE(second.lines.headers, kSaleHeadings);
    QVERIFY(!second.refillProducts);
    QCOMPARE(shop.stockOf(QStringLiteral("TEA")), QStringLiteral("11|4|7"));
    QCOMPARE(shop.db.count(QStringLiteral("ledger")), 0);
}

void PostingTest::fractionalQuantityMovesStockExactly()
{
    VoucherShop shop;
    PostResult posted = post(shop, salesBook(), VoucherShop::line("1", "C", "SOAP", "2.5", "10"));
    QCOMPARE(posted.total, QStringLiteral("25"));
    QCOMPARE(shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|2.5|7.5"));
    // Used goes from 2.5 to 2.6 to 2.8 and the remainder from 7.5 to 7.4 to 7.2. The figures are
    // compared as text, so the smallest drift would fail.
    post(shop, salesBook(), VoucherShop::line("1", "C", "SOAP", "0.1", "10"));
    post(shop, salesBook(), VoucherShop::line("1", "C", "SOAP", "0.2", "10"));
    // 7.5 - 0.1 - 0.2 leaves no binary tail behind.
    QCOMPARE(shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|2.8|7.2"));
}

// A line added to a number already in the book joins that voucher, whose date and party stay as
// they were.
void PostingTest::addOntoAnExistingVoucherNumber()
{
    VoucherShop shop;
    shop.db.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) "
                                "values (7, '01/02/2026', 'OLD', 'C', 90)"));
    shop.db.exec(QStringLiteral("insert into sales (invoice, prodname, qty, rate, amount, trans, status) "
                                "values ('7', 'TEA', 2, 45, 90, 'C', 'p')"));
    // The same number under the other type is a different voucher: its netamt must still be 5 at
    // the end.
    shop.db.exec(QStringLiteral("insert into salesmain (invoice, trans, netamt) values (7, 'D', 5)"));
    PostResult posted = post(shop, salesBook(), VoucherShop::line("7", "C", "SODA", "1", "10"));
    QVERIFY(posted.outcome.texts().isEmpty());
    // The stored line has status 'p', unlike the 'u' of a newly posted one, and is still listed
    // and totalled: 90 + 10 = 100.
    QCOMPARE(posted.lines.rows.size(), 2);
    QCOMPARE(posted.total, QStringLiteral("100"));
    QCOMPARE(shop.db.rows(QStringLiteral("select invoice, dat, party, trans, netamt from salesmain order by trans")),
             (QStringList{"7|01/02/2026|OLD|C|100", "7|NULL|NULL|D|5"}));
}

// Nine significant digits have to survive; written with six, as a default number format does, the
// amount would read 3.7037e+06.
void PostingTest::largeFiguresKeepTheirDigits()
{
    VoucherShop shop;
    LineFields fields = VoucherShop::line("1", "C", "TEA", "3", "1234567.89");
    // Checked before posting, so that digits lost in working out the amount are told apart from
    // digits lost in storing it.
    QCOMPARE(fields.figures.amount.text(), QStringLiteral("3703703.67"));
    PostResult posted = post(shop, salesBook(), fields);
    QCOMPARE(posted.total, QStringLiteral("3703703.67"));
    QCOMPARE(shop.db.rows(QStringLiteral("select netamt from salesmain")), QStringList{"3703703.67"});
}

void PostingTest::refusedLineWritesNothing_data()
{
    // Each row spoils one input of an otherwise good line: field names the input, text is what it
    // is given, and purchase chooses the book.
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("sale qty letters") << false << "qty" << "abc" << "Qty must be a number";
    QTest::newRow("sale qty empty") << false << "qty" << "" << "Qty must be a number";
    QTest::newRow("purchase qty empty") << true << "qty" << "" << "Qty must be a number";
    QTest::newRow("purchase qty 12kg") << true << "qty" << "12KG" << "Qty must be a number";
    QTest::newRow("rate") << false << "rate" << "X" << "Rate must be a number";
    QTest::newRow("amount") << false << "amount" << "" << "Amount must be a number";
    QTest::newRow("serial number") << false << "psrno" << "A" << "Product serial number must be a number";
    QTest::newRow("invoice number") << false << "number" << "" << "Invoice No must be a number";
    // 1.5 is a number but not a whole one, so it gets a message of its own.
    QTest::newRow("order number") << true << "number" << "1.5" << "Purchase Order No must be a whole number";
    // Here the product name stays and only the company and serial number are emptied, as when a
    // name is typed but not chosen.
    QTest::newRow("never picked") << false << "picked" << "" << "Choose a product from the list or by its item code";
    QTest::newRow("no product name") << true << "product" << "" << "Choose a product from the list or by its item code";
    QTest::newRow("sale of no type") << false << "trans" << "" << "Enter C/D only";
    QTest::newRow("purchase of no type") << true << "trans" << "" << "Enter C/D only";
    QTest::newRow("type X") << false << "trans" << "X" << "Enter C/D only";
    // A small letter would be numbered and booked apart from its capital.
    QTest::newRow("type d") << false << "trans" << "d" << "Enter C/D only";
}

void PostingTest::refusedLineWritesNothing()
{
    QFETCH(bool, purchase);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    VoucherShop shop;
    const QStringList before = everything(shop);
    try {
        // The figures are read as the screen hands the line over, the rest when it is posted.
        QStringList typed = {QStringLiteral("2"), QStringLiteral("12.5"), QStringLiteral("25")};
        // The position in this list is also the position in typed. A field that is not a figure
        // gives -1 and leaves all three figures good.
        const int figure = int(QStringList{"qty", "rate", "amount"}.indexOf(field));
        if (figure >= 0)
            typed[figure] = text;
        // A debit sale is the base because it would write to the ledger too, so the snapshot
        // covers more that could go wrong.
        LineFields fields = VoucherShop::line("1", "D", "SOAP", "2", "12.5");
        // This has to stand inside the try: a bad quantity, rate or amount may be refused here,
        // before the line is ever posted.
        fields.figures = readLineFigures(typed.at(0), typed.at(1), typed.at(2));
        if (field == QLatin1String("psrno"))
            fields.psrno = text;
        else if (field == QLatin1String("number"))
            fields.number = text;
        else if (field == QLatin1String("product"))
            fields.product = text;
        else if (field == QLatin1String("trans"))
            fields.trans = text;
        else if (field == QLatin1String("picked"))
            fields.cmpid = fields.psrno = text;
        post(shop, purchase ? purchaseBook() : salesBook(), fields);
        // Reached only if no exception came, so a line wrongly accepted cannot pass unnoticed.
        QFAIL("the line was posted");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), message);
    }
    QCOMPARE(everything(shop), before);
}

// Each row makes one write fail, so that whatever was written before it has to be undone.
void PostingTest::failureMidwayLeavesNothing_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("updates");
    QTest::addColumn<QString>("statement");
    QTest::newRow("sale: line insert") << false << "sales" << false << "insert into sales";
    QTest::newRow("sale: header insert") << false << "salesmain" << false << "insert into salesmain";
    // SOAP already has a stock row, so both a sale and a purchase of it reach the stock by an
    // update; an insert made to fail there would never be hit.
    QTest::newRow("sale: stock update") << false << "stock" << true << "update stock set";
    QTest::newRow("sale: payment row") << false << "ledger" << false << "insert into ledger";
    QTest::newRow("sale: journal row, sent with the commit") << false << "journal" << false << "insert into journal";
    QTest::newRow("purchase: header insert") << true << "purchasemain" << false << "insert into purchasemain";
    QTest::newRow("purchase: stock update") << true << "stock" << true << "update stock set";
}

void PostingTest::failureMidwayLeavesNothing()
{
    QFETCH(bool, purchase);
    QFETCH(QString, table);
    QFETCH(bool, updates);
    QFETCH(QString, statement);
    VoucherShop shop;
    if (updates)
        shop.db.failUpdates(table);
    else
        shop.db.failInserts(table);
    const QStringList before = everything(shop);
    // Counted here because the snapshot leaves the journal out.
    const int journalled = shop.db.count(QStringLiteral("journal"));
    try {
        // Type D is needed for the row that fails the ledger insert: a cash sale would never reach
        // it, and the line would be posted.
        post(shop, purchase ? purchaseBook() : salesBook(), VoucherShop::line("1", "D", "SOAP", "2", "12.5"));
        QFAIL("the line was posted");
    } catch (const DbError& error) {
        QVERIFY2(error.text().contains(QLatin1String("injected failure")), qPrintable(error.text()));
        // The clerk's message names the write refused, not the statement it was sent with.
        QVERIFY2(error.statement().startsWith(statement), qPrintable(error.statement()));
    }
    QCOMPARE(everything(shop), before);
    QCOMPARE(shop.db.count(QStringLiteral("journal")), journalled);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file has to be
// included because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_GUILESS_MAIN(PostingTest)
#include "tst_posting.moc"
