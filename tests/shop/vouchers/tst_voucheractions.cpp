/*
 * Exercises what happens to a voucher once its lines are posted: discounting it, finding it by
 * party, settling, cancelling, recalling and printing it. The tests that need tables build a
 * VoucherShop of their own, post lines or write rows directly, run the action on shop.db.store(),
 * and compare both the returned texts and the raw rows. No state passes from one data row to the
 * next, so expected numbers and row ids count from a new shop. Where an action must be refused or
 * must only read, the tables are copied as text beforehand and compared again afterwards. The
 * printout test alone needs no shop, as it fills a StoredBill in memory.
 */
#include "shop/fixture.h"

#include "shop/vouchers/bill.h"
#include "shop/vouchers/cancelling.h"
#include "shop/vouchers/discount.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherbook.h"
#include "store/dberror.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const VoucherBook& bookOf(bool purchase)
{
    return purchase ? purchaseBook() : salesBook();
}

// Two invoices of one party and one of another, posted on a screen.
void postThreeVouchers(const VoucherShop& shop, const VoucherBook& book)
{
    // Voucher 1 comes to 2 x 12.5 + 45 = 70 and voucher 2 to 3 x 10 = 30. The party pick, recall
    // and stored bill tests expect these totals, so a changed quantity or rate here breaks their
    // data rows.
    shop.post(book, VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    shop.post(book, VoucherShop::line("1", "C", "TEA", "1", "45"));
    shop.post(book, VoucherShop::line("2", "C", "SODA", "3", "10"));
    // Voucher 3 goes to the other party, so a lookup that ignored the party would return a wrong
    // number. It also makes 3 the highest number in use for type C.
    LineFields other = VoucherShop::line("3", "C", "TEA", "1", "45");
    other.party = QStringLiteral("MOHAN");
    shop.post(book, other);
}

// Reads whole rows in rowid order, so comparing two results catches a change in any column as well
// as a row added or removed.
QStringList tableRows(const VoucherShop& shop, const QString& table)
{
    return shop.db.rows(QStringLiteral("select * from %1 order by rowid").arg(table));
}

// The index c must exist in each row, since at() does not accept one out of range. A caller that
// gets c from indexOf() needs the header to be there, as a missing one gives -1.
QStringList column(const TextRows& rows, int c)
{
    QStringList cells;
    for (const QStringList& row : rows.rows)
        cells << row.at(c);
    return cells;
}

} // namespace

// QtTest runs each private slot as a test, once for each row of the slot with the same name ending
// in _data. The column names given there must match the QFETCH names and types in the test.
class VoucherActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void discount_data();
    void discount();
    void partyPickBringsUpTheFirstUnsettledVoucher_data();
    void partyPickBringsUpTheFirstUnsettledVoucher();
    void partyWithoutOpenVouchersGetsANewNumber();
    void settlingMarksEveryLineOnly_data();
    void settlingMarksEveryLineOnly();
    void settlingOrCancellingNothingSaysSo_data();
    void settlingOrCancellingNothingSaysSo();
    void cancellingATwoLineSale();
    void cancellingThePurchaseTakesItsStockBack();
    void cancellingReturnsExactly_data();
    void cancellingReturnsExactly();
    void cancellingKeepsTheOtherType();
    void cancellingIsAllOrNothing();
    void aRefusedWriteOfACancellationKeepsTheVoucher_data();
    void aRefusedWriteOfACancellationKeepsTheVoucher();
    void recall_data();
    void recall();
    void storedBillIsReadByItsKey_data();
    void storedBillIsReadByItsKey();
    void bill_data();
    void bill();
};

// The stored column is dis|disamt|gd|netamt of the type C header, or empty when there is no such
// header.
void VoucherActionsTest::discount_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("grand");
    QTest::addColumn<QString>("stored");
    QTest::newRow("10 of 1000") << "1000" << "10" << true << "100" << "900" << "10|100|900|1000";
    QTest::newRow("no header") << "1000" << "10" << false << "100" << "900" << "";
    // The sign is ignored for the sum but kept in dis: 10% of 1000 is 100, while the header still
    // holds the text as it was typed.
    QTest::newRow("typed with sign") << "1000" << "10%" << true << "100" << "900" << "10%|100|900|1000";
    QTest::newRow("typed with letters") << "1000" << "10PC" << true << "100" << "900" << "10PC|100|900|1000";
    // An empty percentage counts as 0, so the grand total equals the total. It is stored as empty
    // text and not as NULL, which rows() would show as the word NULL.
    QTest::newRow("empty") << "1000" << "" << true << "0" << "1000" << "|0|1000|1000";
    // 12.5% of 99 is 12.375, which leaves 86.625. All three decimals must survive, both in the
    // result and in the header.
    QTest::newRow("no rounding") << "99" << "12.5" << true << "12.375" << "86.625" << "12.5|12.375|86.625|1000";
    // 7% of 1234 is 86.38, leaving 1147.62. The header's netamt is 1000 and stays so, which shows
    // that the sum is worked out from the total passed in and not from the stored one.
    QTest::newRow("7 of 1234") << "1234" << "7" << true << "86.38" << "1147.62" << "7|86.38|1147.62|1000";
}

void VoucherActionsTest::discount()
{
    QFETCH(QString, total);
    QFETCH(QString, percent);
    QFETCH(bool, header);
    QFETCH(QString, amount);
    QFETCH(QString, grand);
    QFETCH(QString, stored);
    VoucherShop shop;
    if (header)
        shop.db.exec(QStringLiteral("insert into salesmain (invoice, trans, netamt) values (4, 'C', 1000)"));
    // A header with the same number but the other type. An update that matched on the number alone
    // would write the discount here too, and the last comparison would find something other than
    // three NULLs.
    shop.db.exec(QStringLiteral("insert into salesmain (invoice, trans, netamt) values (4, 'D', 1000)"));
    const DiscountResult result = applyDiscount(shop.db.store(), {salesBook(), "4", "C"}, percent, total);
    QCOMPARE(result.discountAmount, amount);
    QCOMPARE(result.grandTotal, grand);
    // Without a header the amounts are still calculated and returned, but there is no message,
    // because nothing was stored.
    QCOMPARE(result.outcome.texts(), header ? QStringList{"Discount Calculated on invoice"} : QStringList());
    // Joining no rows gives empty text, which is what the row without a header expects.
    QCOMPARE(shop.db.rows(QStringLiteral("select dis, disamt, gd, netamt from salesmain where trans='C'")).join(""),
             stored);
    QCOMPARE(shop.db.rows(QStringLiteral("select dis, disamt, gd from salesmain where trans='D'")),
             QStringList{"NULL|NULL|NULL"});
}

// Only a purchase shown with its book's columns has the two extra ones, cmpid and model. The other
// three rows expect the same four plain columns.
void VoucherActionsTest::partyPickBringsUpTheFirstUnsettledVoucher_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("bookColumns");
    QTest::addColumn<QStringList>("headers");
    const QStringList plain{"prodname", "qty", "rate", "amount"};
    QTest::newRow("sales, its book's columns") << false << true << plain;
    QTest::newRow("sales, plain columns") << false << false << plain;
    QTest::newRow("purchase, its book's columns") << true << true
                                                 << QStringList{"cmpid", "prodname", "model", "qty", "rate", "amount"};
    QTest::newRow("purchase, plain columns") << true << false << plain;
}

void VoucherActionsTest::partyPickBringsUpTheFirstUnsettledVoucher()
{
    QFETCH(bool, purchase);
    QFETCH(bool, bookColumns);
    QFETCH(QStringList, headers);
    VoucherShop shop;
    const VoucherBook& book = bookOf(purchase);
    postThreeVouchers(shop, book);
    const PickedLines shownAs = bookColumns ? PickedLines::BookColumns : PickedLines::PlainColumns;
    // The key carries 9, a number nobody posted, as the one on the screen. The pick must go by
    // party and type and come back with 1.
    PartyVoucher found = partyVoucher(shop.db.store(), "RAVI", {book, "9", "C"}, shownAs);
    QCOMPARE(found.number, QStringLiteral("1"));
    QVERIFY(found.lines);
    QCOMPARE(found.lines->headers, headers);
    // The product column is looked up by name because its place differs: it is first among the
    // plain columns and second among the purchase book's. The headers were compared just before,
    // so the index is valid.
    QCOMPARE(column(*found.lines, headers.indexOf("prodname")), (QStringList{"SOAP", "TEA"}));
    QCOMPARE(found.total, QStringLiteral("70"));

    // Settling voucher 1 takes it out of the open ones, so the same pick must now move on to
    // voucher 2 with its total of 30.
    QCOMPARE(settleVoucher(shop.db.store(), {book, "1", "C"}).texts(), QStringList{book.settledMessage});
    found = partyVoucher(shop.db.store(), "RAVI", {book, "1", "C"}, shownAs);
    QCOMPARE(found.number, QStringLiteral("2"));
    QCOMPARE(found.total, QStringLiteral("30"));
    // The party's vouchers of the other type are others.
    found = partyVoucher(shop.db.store(), "RAVI", {book, "", "D"}, shownAs);
    // No type D voucher was posted, so none is open and a new number is offered. Numbers run
    // separately for each type: D starts at 1 although C has already reached 3.
    QVERIFY(!found.open);
    QCOMPARE(found.number, QStringLiteral("1"));
    QVERIFY(!found.lines);
    QCOMPARE(found.total, QString());
}

void VoucherActionsTest::partyWithoutOpenVouchersGetsANewNumber()
{
    VoucherShop shop;
    postThreeVouchers(shop, salesBook());
    // Voucher 3 is this party's only one, so settling it leaves the party with nothing open.
    settleVoucher(shop.db.store(), {salesBook(), "3", "C"});
    // Another party's voucher 2 was on the screen: none of it comes along.
    const PartyVoucher found = partyVoucher(shop.db.store(), "MOHAN", {salesBook(), "2", "C"}, PickedLines::BookColumns);
    QVERIFY(!found.open);
    // The new number follows the highest of the type, whoever's voucher that is: C holds 1 to 3,
    // so 4 comes next.
    QCOMPARE(found.number, QStringLiteral("4"));
    QVERIFY(!found.lines);
    QCOMPARE(found.total, QString());
}

void VoucherActionsTest::settlingMarksEveryLineOnly_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::newRow("sales") << false;
    QTest::newRow("purchase") << true;
}

void VoucherActionsTest::settlingMarksEveryLineOnly()
{
    QFETCH(bool, purchase);
    VoucherShop shop;
    const VoucherBook& book = bookOf(purchase);
    // Type D gets two lines and type C one under the same number 1. Settling D must reach both of
    // its lines and leave the C line alone.
    shop.post(book, VoucherShop::line("1", "D", "SOAP", "2", "12.5"));
    shop.post(book, VoucherShop::line("1", "D", "TEA", "1", "45"));
    shop.post(book, VoucherShop::line("1", "C", "TEA", "1", "45"));
    // Gathers what settling must not touch: stock, ledger and the header's own figures. The line
    // status and the header's count of changes are left out because settling does alter them, and
    // they are checked separately.
    const auto figures = [&] {
        return tableRows(shop, "stock") + tableRows(shop, "ledger")
            + shop.db.rows(QStringLiteral("select %1, dat, party, trans, netamt from %2 order by rowid")
                               .arg(book.numberColumn, book.headerTable));
    };
    const QStringList others = figures();
    const QStringList shown = settleVoucher(shop.db.store(), {book, "1", "D"}).texts();
    QCOMPARE(shown, QStringList{purchase ? "Voucher Paid Successfully" : "Invoice Amount Received"});
    // Both D lines go to p, while the C line with the same number keeps the u it was posted with.
    QCOMPARE(shop.db.rows(QStringLiteral("select prodname, trans, status from %1 order by rowid").arg(book.lineTable)),
             (QStringList{"SOAP|D|p", "TEA|D|p", "TEA|C|u"}));
    QCOMPARE(figures(), others);
    // The settled voucher counts one change more, so that a counter that showed it before does not add to it.
    QCOMPARE(shop.db.rows(QStringLiteral("select trans, changes from %1 order by rowid").arg(book.headerTable)),
             (QStringList{"D|3", "C|1"}));
}

// Each row names a voucher that is not there. A number that was typed is repeated in the message
// as it was typed, and a missing one gets a message of its own.
void VoucherActionsTest::settlingOrCancellingNothingSaysSo_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::newRow("settle sale 9") << false << false << "9" << "No invoice 9";
    QTest::newRow("settle sale, no number") << false << false << "" << "No invoice number was given";
    QTest::newRow("settle purchase 9") << true << false << "9" << "No purchase order 9";
    // Voucher 1 does exist, but as type C. The test asks for type D when the number is 1, so this
    // row checks that the type is part of the key.
    QTest::newRow("settle the other type") << false << false << "1" << "No invoice 1";
    QTest::newRow("cancel sale 9") << false << true << "9" << "No invoice 9";
    // The number here is a single blank, which must count as no number given.
    QTest::newRow("cancel purchase, no number") << true << true << " " << "No purchase order number was given";
    // Text that merely begins with a number must not be read as that number, or voucher 1, which
    // was posted, would be cancelled.
    QTest::newRow("cancel purchase 1x") << true << true << "1x" << "No purchase order 1x";
}

void VoucherActionsTest::settlingOrCancellingNothingSaysSo()
{
    QFETCH(bool, purchase);
    QFETCH(bool, cancel);
    QFETCH(QString, number);
    QFETCH(QString, message);
    VoucherShop shop;
    const VoucherBook& book = bookOf(purchase);
    shop.post(book, VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
    // Stock, ledger, lines and header are taken together, so a refusal that had already written to
    // one of them is noticed.
    const QStringList before = tableRows(shop, "stock") + tableRows(shop, "ledger") + tableRows(shop, book.lineTable)
                               + tableRows(shop, book.headerTable);
    const VoucherKey key(book, number, number == "1" ? "D" : "C");
    try {
        if (cancel)
            cancelVoucher(shop.db.store(), key, shop.dates);
        else
            settleVoucher(shop.db.store(), key);
        // Reached only if the action returned without throwing. A missing voucher must be an error
        // and not a quiet success.
        QFAIL("reported as done");
    } catch (const UserError& error) {
        QCOMPARE(error.text(), message);
    }
    // The lookup that shows a voucher before it is cancelled has to refuse the same key, so that a
    // clerk is not shown an empty voucher to cancel.
    if (cancel)
        QVERIFY_THROWS_EXCEPTION(UserError, voucherToCancel(shop.db.store(), key));
    QCOMPARE(tableRows(shop, "stock") + tableRows(shop, "ledger") + tableRows(shop, book.lineTable)
                 + tableRows(shop, book.headerTable),
             before);
}

void VoucherActionsTest::cancellingATwoLineSale()
{
    VoucherShop shop;
    // The three products start differently: SOAP has the shop's own row of 10|0|10, TEA has one
    // with a quantity already used, and SODA has none.
    shop.db.exec(QStringLiteral("insert into stock (prodname, totqty, usedqty, stk) values ('TEA', 20, 5, 15)"));
    shop.post(salesBook(), VoucherShop::line("1", "D", "SOAP", "3", "12.5"));
    shop.post(salesBook(), VoucherShop::line("1", "D", "TEA", "2", "45"));
    shop.post(salesBook(), VoucherShop::line("1", "D", "SODA", "1", "10"));
    const CancelView view = voucherToCancel(shop.db.store(), {salesBook(), "1", "D"});
    QVERIFY(view.lines);
    QCOMPARE(view.lines->headers, (QStringList{"cmpid", "code", "item", "qty", "rate", "amount"}));
    QCOMPARE(view.lines->rows.first(), (QStringList{"HUL", "S1", "SOAP", "3", "12.5", "37.5"}));
    // 3 x 12.5 + 2 x 45 + 1 x 10 = 137.5, the amount that the reversing payment must carry later.
    QCOMPARE(view.total, QStringLiteral("137.5"));
    const QStringList ledger = tableRows(shop, "ledger");
    // A type D sale books a payment for each line as it is posted, hence three ledger rows for
    // three lines.
    QCOMPARE(ledger.size(), 3);

    // SODA, never bought, got its stock row from the sale and gets its quantity back like the others.
    QCOMPARE(cancelVoucher(shop.db.store(), {salesBook(), "1", "D"}, shop.dates).texts(),
             (QStringList{"Stock Returned Successfully", "Stock Returned Successfully", "Stock Returned Successfully",
                          "Invoice Cancelled Successfully"}));
    // stockOf gives totqty|usedqty|stk. Selling 3 had made this 10|3|7, and the cancellation
    // lowers usedqty and raises stk by the same 3.
    QCOMPARE(shop.stockOf("SOAP"), QStringLiteral("10|0|10"));
    QCOMPARE(shop.stockOf("TEA"), QStringLiteral("20|5|15"));
    // The row that the sale created stays behind with zeros; cancelling does not delete it.
    QCOMPARE(shop.stockOf("SODA"), QStringLiteral("0|0|0"));
    QCOMPARE(shop.db.count("sales"), 0);
    QCOMPARE(shop.db.count("salesmain"), 0);
    // The payments booked for its lines stay; one more payment reverses them, dated today.
    const QStringList after = tableRows(shop, "ledger");
    // The first three ledger rows must be unchanged in every column: a cancellation adds to the
    // ledger and does not edit or remove what was booked.
    QCOMPARE(after.mid(0, 3), ledger);
    // A single row with a negative debit covers the whole voucher, not one for each line. It takes
    // the next refno, 4, and brings the balance back to 0.
    QCOMPARE(shop.db.rows(QStringLiteral("select refno, dat, ac, debit, type, balance from ledger where rowid=4")),
             QStringList{QStringLiteral("4|%1|RAVI|-137.5|payment|0").arg(shop.dates.today())});
    QCOMPARE(after.size(), 4);
    // The voucher's lines and header are gone, so looking it up for a second cancellation must
    // fail.
    QVERIFY_THROWS_EXCEPTION(UserError, voucherToCancel(shop.db.store(), {salesBook(), "1", "D"}));
}

void VoucherActionsTest::cancellingThePurchaseTakesItsStockBack()
{
    VoucherShop shop;
    shop.post(purchaseBook(), VoucherShop::line("1", "C", "TEA", "5", "40"));
    shop.post(purchaseBook(), VoucherShop::line("1", "C", "SOAP", "4", "12"));
    QCOMPARE(cancelVoucher(shop.db.store(), {purchaseBook(), "1", "C"}, shop.dates).texts(),
             (QStringList{"Stock Returned Successfully", "Stock Returned Successfully", "Invoice Cancelled Successfully"}));
    // usedqty is the purchase's to leave alone: TEA never had one.
    QCOMPARE(shop.stockOf("TEA"), QStringLiteral("0|NULL|0"));
    // The 4 that were bought had raised totqty and stk to 14. Both drop back to 10, and usedqty
    // stays 0.
    QCOMPARE(shop.stockOf("SOAP"), QStringLiteral("10|0|10"));
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    QCOMPARE(shop.db.count("purchase") + shop.db.count("purchasemain"), 0);
}

// The start value goes into stk alone, while totqty keeps the shop's 10. The expected stock is
// totqty|usedqty|stk after everything was sold and given back.
void VoucherActionsTest::cancellingReturnsExactly_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QStringList>("quantities"); // each "qty" of SOAP, or "qty name"
    QTest::addColumn<QString>("stock");
    // 12.5 less 2.5 leaves 10, and the cancellation must bring back 12.5 with its fraction.
    QTest::newRow("2.5 back onto 10") << 12.5 << QStringList{"2.5"} << "10|0|12.5";
    QTest::newRow("same product twice") << 10.0 << QStringList{"2", "3.5"} << "10|0|10";
    // 0.1 and 0.2 have no exact binary form, so plain floating-point sums could leave a small
    // remainder. The stock must read exactly 10|0|10 again.
    QTest::newRow("tenths") << 10.0 << QStringList{"0.1", "0.2"} << "10|0|10";
    // The engine takes both names for one product: its one stock row gets both lines back.
    QTest::newRow("same product in another case") << 10.0 << QStringList{"2", "3.5 soap", "1 Soap"} << "10|0|10";
}

void VoucherActionsTest::cancellingReturnsExactly()
{
    QFETCH(double, start);
    QFETCH(QStringList, quantities);
    QFETCH(QString, stock);
    VoucherShop shop;
    shop.db.exec(QStringLiteral("update stock set stk=?"), {start});
    // The part before the first blank is the quantity and the rest is the name: "3.5 soap" sells
    // 3.5 of soap, and a bare "2" sells 2 of SOAP.
    for (const QString& line : quantities)
        shop.post(salesBook(), VoucherShop::line("1", "C", line.section(' ', 1).isEmpty() ? "SOAP" : line.section(' ', 1),
                                                 line.section(' ', 0, 0), "10"));
    const QStringList shown = cancelVoucher(shop.db.store(), {salesBook(), "1", "C"}, shop.dates).texts();
    // There is one message for each line, not for each product: three lines of the same product
    // give three messages although they share one stock row.
    QCOMPARE(shown.count(QStringLiteral("Stock Returned Successfully")), quantities.size());
    QCOMPARE(shop.stockOf("SOAP"), stock);
}

void VoucherActionsTest::cancellingKeepsTheOtherType()
{
    VoucherShop shop;
    shop.post(salesBook(), VoucherShop::line("7", "C", "SOAP", "1", "12.5"));
    shop.post(salesBook(), VoucherShop::line("7", "D", "SOAP", "2", "12.5"));
    cancelVoucher(shop.db.store(), {salesBook(), "7", "C"}, shop.dates);
    QCOMPARE(shop.db.rows("select invoice, trans, qty from sales"), QStringList{"7|D|2"});
    QCOMPARE(shop.db.rows("select invoice, trans from salesmain"), QStringList{"7|D"});
    // The two sales of 1 and 2 had left 10|3|7. Only the C sale's 1 comes back, so the D sale's 2
    // stay used.
    QCOMPARE(shop.stockOf("SOAP"), QStringLiteral("10|2|8"));
}

void VoucherActionsTest::cancellingIsAllOrNothing()
{
    VoucherShop shop;
    shop.db.exec(QStringLiteral("insert into stock (prodname, totqty, stk) values ('TEA', 5, 5)"));
    shop.post(salesBook(), VoucherShop::line("1", "C", "SOAP", "3", "12.5"));
    shop.post(salesBook(), VoucherShop::line("1", "C", "TEA", "1", "45"));
    // The stock is spoiled after posting, and for the second line's product. SOAP comes first on
    // the voucher, so any return already made for it must not remain when TEA is refused.
    shop.db.exec(QStringLiteral("update stock set stk=NULL where prodname='TEA'"));
    const QStringList before = tableRows(shop, "stock") + tableRows(shop, "sales") + tableRows(shop, "salesmain");
    try {
        cancelVoucher(shop.db.store(), {salesBook(), "1", "C"}, shop.dates);
        QFAIL("the invoice was cancelled");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), QStringLiteral("The stock of TEA is not a number (stk); nothing was changed"));
    }
    QCOMPARE(tableRows(shop, "stock") + tableRows(shop, "sales") + tableRows(shop, "salesmain"), before);
    // 4 is what the sale of 1 out of 5 had left. With the number readable again, the next attempt
    // gets past that check and fails on the write itself.
    shop.db.exec(QStringLiteral("update stock set stk=4 where prodname='TEA'"));
    shop.db.failUpdates(QStringLiteral("stock"));
    const QStringList failed = tableRows(shop, "stock") + tableRows(shop, "sales") + tableRows(shop, "salesmain");
    // A write refused by the database arrives as DbError, unlike the InputError for unusable data
    // above. Either way the tables must end as they began.
    QVERIFY_THROWS_EXCEPTION(DbError, cancelVoucher(shop.db.store(), {salesBook(), "1", "C"}, shop.dates));
    QCOMPARE(tableRows(shop, "stock") + tableRows(shop, "sales") + tableRows(shop, "salesmain"), failed);
}

// The updates flag chooses whether the table refuses updates or inserts. The last column is how
// the statement named in the error must begin.
void VoucherActionsTest::aRefusedWriteOfACancellationKeepsTheVoucher_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("updates");
    QTest::addColumn<QString>("statement");
    QTest::newRow("the stock given back") << "stock" << true << "update stock set";
    QTest::newRow("the payment reversed") << "ledger" << false << "insert into ledger";
    QTest::newRow("the cancellation's record") << "cancelled" << false << "insert into cancelled";
    // This row is sent together with the commit, so its refusal shows up at the very end, when the
    // other writes have already been issued. They must be undone as well.
    QTest::newRow("the journal row, sent with the commit") << "journal" << false << "insert into journal";
}

// Each write of a "D" sale's cancellation refused in turn (on a server most go without waiting
// for their answer): the clerk is told which, and the voucher, its stock, payments and journal
// stay as they were.
void VoucherActionsTest::aRefusedWriteOfACancellationKeepsTheVoucher()
{
    QFETCH(QString, table);
    QFETCH(bool, updates);
    QFETCH(QString, statement);
    VoucherShop shop;
    shop.post(salesBook(), VoucherShop::line("1", "D", "SOAP", "3", "12.5"));
    shop.post(salesBook(), VoucherShop::line("1", "D", "TEA", "1", "45"));
    // The journal is compared by its number of rows, the other five tables by their full contents.
    const auto everything = [&] {
        return tableRows(shop, "stock") + tableRows(shop, "sales") + tableRows(shop, "salesmain")
            + tableRows(shop, "ledger") + tableRows(shop, "cancelled")
            + QStringList{QString::number(shop.db.count(QStringLiteral("journal")))};
    };
    const QStringList before = everything();
    // The refusal is set up only after the voucher is posted, because posting writes to some of
    // the same tables and would fail first.
    if (updates)
        shop.db.failUpdates(table);
    else
        shop.db.failInserts(table);
    try {
        cancelVoucher(shop.db.store(), {salesBook(), "1", "D"}, shop.dates);
        QFAIL("the invoice was cancelled");
    } catch (const DbError& error) {
        // Makes sure that the failure is the one set up above and not some other database error
        // that would let the test pass by accident.
        QVERIFY2(error.text().contains(QLatin1String("injected failure")), qPrintable(error.text()));
        // The error must name the refused statement itself, even if later ones had been sent
        // before the answer came.
        QVERIFY2(error.statement().startsWith(statement), qPrintable(error.statement()));
    }
    QCOMPARE(everything(), before);
}

void VoucherActionsTest::recall_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("trans");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("totals");
    QTest::newRow("sales with discount") << false << "1" << "C" << 2 << "dis=5%,disamt=3.5,gd=66.5,netamt=70";
    QTest::newRow("sales other type") << false << "1" << "D" << 0 << "";
    // A header without lines still gives its totals, with the columns that are NULL shown as empty
    // text.
    QTest::newRow("sales header only") << false << "8" << "C" << 0 << "dis=,disamt=,gd=,netamt=12";
    QTest::newRow("sales lines only") << false << "2" << "C" << 1 << "";
    // An empty number simply finds nothing here, whereas settling and cancelling treat it as an
    // error.
    QTest::newRow("sales empty number") << false << "" << "C" << 0 << "";
    // A purchase header has no discount columns to recall, so netamt is its only total.
    QTest::newRow("purchase") << true << "1" << "C" << 2 << "netamt=70";
    QTest::newRow("purchase lines only") << true << "2" << "C" << 1 << "";
}

void VoucherActionsTest::recall()
{
    QFETCH(bool, purchase);
    QFETCH(QString, number);
    QFETCH(QString, trans);
    QFETCH(int, lines);
    QFETCH(QString, totals);
    VoucherShop shop;
    const VoucherBook& book = bookOf(purchase);
    postThreeVouchers(shop, book);
    // A settled voucher can still be recalled, unlike in the party pick, which passes over it.
    settleVoucher(shop.db.store(), {book, "1", "C"});
    // 5% of 70 is 3.5, which leaves 66.5. In the purchase rows salesmain is empty, so this changes
    // nothing there.
    shop.db.exec(QStringLiteral("update salesmain set dis='5%', disamt=3.5, gd=66.5 where invoice=1"));
    // Voucher 2 is left with lines but no header, and the next statement gives voucher 8 a header
    // but no lines. The rows for half a voucher rely on these two.
    shop.db.exec(QStringLiteral("delete from %1 where %2=2").arg(book.headerTable, book.numberColumn));
    shop.db.exec(QStringLiteral("insert into %1 (%2, trans, netamt) values (8, 'C', 12)").arg(book.headerTable, book.numberColumn));
    const QStringList before = tableRows(shop, book.lineTable) + tableRows(shop, book.headerTable);
    const RecalledVoucher recalled = recallVoucher(shop.db.store(), {book, number, trans});
    QCOMPARE(recalled.lines ? int(recalled.lines->rows.size()) : 0, lines);
    if (recalled.lines)
        QCOMPARE(recalled.lines->headers, (QStringList{"prodname", "qty", "rate", "amount"}));
    QStringList got;
    if (recalled.totals) {
        for (auto value = recalled.totals->cbegin(); value != recalled.totals->cend(); ++value)
            got << value.key() + QLatin1Char('=') + value.value();
        // Sorted so that the comparison does not depend on the order in which the totals are held.
        got.sort();
    }
    QCOMPARE(got.join(QLatin1Char(',')), totals);
    // Recalling only reads: lines and header must be as they were before.
    QCOMPARE(tableRows(shop, book.lineTable) + tableRows(shop, book.headerTable), before);
}

void VoucherActionsTest::bill_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QVector<QStringList>>("rows");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("width");
    const QString rule25(25, '-');
    // The name takes 15 characters and a blank, the quantity 3 and a blank, the rate 4 and two
    // blanks, the amount 7: 15+1+3+1+4+2+7 = 33.
    QTest::newRow("example") << false << QVector<QStringList>{{"BLUE SOAP", "2", "45", "90"}}
                             << QStringList{"BLUE SOAP       2   45    90     "} << 33;
    QTest::newRow("exact widths") << false << QVector<QStringList>{{"FIFTEEN LETTERS", "100", "1250", "1234567"}}
                                  << QStringList{"FIFTEEN LETTERS 100 1250  1234567"} << 33;
    // The name is cut to its first 15 characters, the last of which is a blank, so two blanks come
    // before the quantity. The numbers are not cut: 16+4+1+5+2+8 = 36.
    QTest::newRow("long name cut, long numbers whole")
        << true << QVector<QStringList>{{"TWENTY LETTERS LONG!", "1234", "12.50", "12345.67"}}
        << QStringList{"TWENTY LETTERS  1234 12.50  12345.67"} << 36;
    QTest::newRow("empty grid") << true << QVector<QStringList>{} << QStringList{} << 33;
    // Quantity, rate and amount of every width from 1 to 12 digits: left in their columns while
    // they fit, whole beyond them, the line growing by what they need.
    const QString digits = QStringLiteral("123456789012");
    // Up to 3 digits the line stays at 33. With 5, quantity and rate outgrow their columns for
    // 16+5+1+5+2+7 = 36, and with 12 it reaches 55.
    for (int n = 1; n <= 12; ++n) {
        const QString number = digits.left(n);
        const QString line = QStringLiteral("SOAP            %1 %2  %3")
                                 .arg(number.leftJustified(3), number.leftJustified(4), number.leftJustified(7));
        QTest::addRow("%d digits", n) << false << QVector<QStringList>{{"SOAP", number, number, number}}
                                      << QStringList{line} << int(line.size());
    }
    QTest::newRow("the reported quantity and amount")
        << false << QVector<QStringList>{{"SOAP", "1234567", "12.5", "15432087.5"}}
        << QStringList{"SOAP            1234567 12.5  15432087.5"} << 40;
    QTest::newRow("fractions") << false << QVector<QStringList>{{"SOAP", "2.75", "12.125", "33.34375"}}
                               << QStringList{"SOAP            2.75 12.125  33.34375"} << 37;
    // The minus sign takes up a place like a digit, so -12.5 needs 5 and the line grows to 34.
    QTest::newRow("negative numbers") << false << QVector<QStringList>{{"SOAP", "-2", "-12.5", "-25"}}
                                      << QStringList{"SOAP            -2  -12.5  -25    "} << 34;
}

void VoucherActionsTest::bill()
{
    QFETCH(bool, purchase);
    QFETCH(QVector<QStringList>, rows);
    QFETCH(QStringList, items);
    QFETCH(int, width);
    const VoucherBook& book = bookOf(purchase);
    QVector<BillLine> lines;
    for (const QStringList& row : rows)
        lines << BillLine{.product = row.at(0), .qty = row.at(1), .rate = row.at(2), .amount = row.at(3)};
    // The total is printed as given and not added up from the lines: each row here expects 90,
    // whatever its amounts are. With no discount set, no discount lines are printed.
    const StoredBill stored{.book = &book, .number = "12", .date = "03/14/2026", .party = "RAVI", .lines = lines,
                            .total = "90", .discount = std::nullopt};
    // The rules are 39 characters wide on a purchase and 25 on a sale, whatever the width of the
    // item lines.
    const QString equals(purchase ? 39 : 25, '=');
    const QString hyphens(purchase ? 39 : 25, '-');
    // A ShopHeader left at its defaults prints COMPANY NAME and ADDRESS.
    QStringList expected{"          COMPANY NAME", "          ADDRESS", equals,
                         purchase ? "Purchse Order No : 12   Date :03/14/2026" : "Invoice No : 12   Date :   03/14/2026",
                         "Party:   RAVI", equals, "Item      qty   rate amount", hyphens};
    expected << items << hyphens << "        Total Amount      90" << equals;
    QCOMPARE(billPrintout(stored, ShopHeader{}).lines(), expected);
    // The printout already matched these strings, so this pins the width of the item lines as a
    // number, where a blank too many in the data above is easy to overlook.
    for (const QString& item : items)
        QCOMPARE(item.size(), width);
}

// The bill column is number|date|party|total|discount|lines, with the discount as percent, amount
// and grand total. The word none stands for no bill found.
void VoucherActionsTest::storedBillIsReadByItsKey_data()
{
    QTest::addColumn<bool>("purchase");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("trans");
    QTest::addColumn<QString>("bill");
    QTest::newRow("sale, lines in posted order") << false << "1" << "C" << "1|03/14/2026|RAVI|70||SOAP 2 12.5 25,TEA 1 45 45";
    // The blank and the leading zero are dropped: " 01" finds voucher 1, and the bill carries the
    // number as 1.
    QTest::newRow("number as typed") << true << " 01" << "C" << "1|03/14/2026|RAVI|70||SOAP 2 12.5 25,TEA 1 45 45";
    // 5% of 30 is 1.5, which leaves 28.5.
    QTest::newRow("with its discount") << false << "2" << "C" << "2|03/14/2026|RAVI|30|5 1.5 28.5|SODA 3 10 30";
    // Date and total are empty because the header was deleted, but the party is still known from
    // the lines.
    QTest::newRow("lines without a header") << true << "3" << "C" << "3||MOHAN|||TEA 1 45 45";
    QTest::newRow("the other type is another voucher") << false << "1" << "D" << "none";
    QTest::newRow("no such number") << false << "9" << "C" << "none";
}

void VoucherActionsTest::storedBillIsReadByItsKey()
{
    QFETCH(bool, purchase);
    QFETCH(QString, number);
    QFETCH(QString, trans);
    QFETCH(QString, bill);
    VoucherShop shop;
    const VoucherBook& book = bookOf(purchase);
    postThreeVouchers(shop, book);
    // Purchases have no discount to apply. Voucher 2 gets one here while voucher 1 does not, so
    // the sales rows cover bills with and without it.
    if (book.hasDiscount)
        applyDiscount(shop.db.store(), VoucherKey(book, "2", "C"), "5", "30");
    shop.db.exec(QStringLiteral("delete from %1 where %2=3").arg(book.headerTable, book.numberColumn));
    const std::optional<StoredBill> stored = storedBill(shop.db.store(), VoucherKey(book, number, trans));
    QString got = QStringLiteral("none");
    if (stored) {
        QStringList lines;
        for (const BillLine& line : stored->lines)
            lines << QStringList{line.product, line.qty, line.rate, line.amount}.join(' ');
        // Without a discount the field stays empty but keeps its place, which is why those rows
        // expect two bars in a row after the total.
        const QString discount = stored->discount ? QStringList{stored->discount->percent, stored->discount->amount,
                                                                stored->discount->grandTotal}.join(' ')
                                                  : QString();
        got = QStringList{stored->number, stored->date, stored->party, stored->total, discount, lines.join(',')}.join('|');
    }
    QCOMPARE(got, bill);
}

// This main creates a QCoreApplication and not a GUI one, so the tests run without a display. The
// moc file is included below it because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(VoucherActionsTest)
#include "tst_voucheractions.moc"
