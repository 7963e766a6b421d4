/*
 * Checks the close of a trading day from its figures to the printed slip. dayFigures sums up the
 * day's vouchers, closeDay stores the counted cash beside the expected cash, dayCloses reads the
 * closes back, and dayClosePrintout lays out both. Cases on figures, stored closes and the slip
 * start from the ready-made dayOfTrade, while those on cancelling and print counts post vouchers
 * through a VoucherShop first. Each test builds its own shop, so none relies on rows left by
 * another.
 */
#include "shop/dayfixture.h"
#include "shop/fixture.h"

#include "shop/vouchers/cancelling.h"
#include "shop/reports/dayclose.h"
#include "shop/reports/daycloseprint.h"
#include "shop/vouchers/printcount.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "core/errors.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

QString tallyText(const Tally& tally)
{
    return QStringLiteral("%1 %2").arg(tally.count).arg(tally.amount.text());
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data is not a test itself but
// supplies the rows for the slot of the same name.
class DayCloseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figuresOfTheDayAreTheHandWorkedOnes();
    void closingStoresEveryCloseAndTheNewestStands();
    void countedCashMustBeANumber_data();
    void countedCashMustBeANumber();
    void cancellingASaleOfAnEarlierDayIsARefundToday();
    void aReprintIsCountedAndACancelledNumberStartsAgain();
    void printoutCarriesTheFiguresAndTheStandingClose();
};

void DayCloseTest::figuresOfTheDayAreTheHandWorkedOnes()
{
    TestShop shop;
    dayOfTrade(shop.db);
    const DayFigures figures = dayFigures(shop.db.store(), shop.dates, kTradeDay);
    QCOMPARE(tallyText(figures.cashSales), QStringLiteral("2 325.45"));
    QCOMPARE(tallyText(figures.creditSales), QStringLiteral("2 460"));
    QCOMPARE(tallyText(figures.receipts), QStringLiteral("2 100.25"));
    QCOMPARE(tallyText(figures.purchases), QStringLiteral("2 1080"));
    // Of the 1080 purchased, 80 was paid in cash; the other 1000 must not lower the expected cash.
    QCOMPARE(figures.cashPurchases.text(), QStringLiteral("80"));
    QCOMPARE(tallyText(figures.cancellations), QStringLiteral("3 98"));
    // Three cancellations come to 98, but just 45 of that was handed back from the drawer.
    QCOMPARE(figures.refunds.text(), QStringLiteral("45"));
    // Cash sales plus receipts, less cash purchases and refunds: 325.45 + 100.25 - 80 - 45 =
    // 300.7. The credit sales of 460 bring in no cash and stay out.
    QCOMPARE(figures.expected.text(), QStringLiteral("300.7"));
}

void DayCloseTest::closingStoresEveryCloseAndTheNewestStands()
{
    TestShop shop;
    dayOfTrade(shop.db);
    // User and closing time are passed in as arguments, which lets the stored rows be compared
    // with fixed text.
    const DayClose first = closeDay(shop.db.store(), shop.dates, kTradeDay, QStringLiteral("290.5"), QStringLiteral("asha"),
                                    QStringLiteral("2026-03-14T20:05:00"));
    // The difference is counted less expected, 290.5 - 300.7 = -10.2, so a negative figure means
    // cash is short.
    QCOMPARE(first.difference().text(), QStringLiteral("-10.2"));
    // A second close of the same day is added beside the first. Its padded text " 300.70 " must be
    // accepted and stored as 300.7.
    closeDay(shop.db.store(), shop.dates, kTradeDay, QStringLiteral(" 300.70 "), QStringLiteral("ravi"),
             QStringLiteral("2026-03-14T20:30:00"));
    // Sorted oldest first here, the reverse of what dayCloses returns below. datkey holds the same
    // day as dat, written year first: 03/14/2026 becomes 20260314.
    QCOMPARE(shop.db.rows(QStringLiteral("select dat, datkey, closedby, closedat, expected, counted from dayclose "
                                         "order by closedat")),
             (QStringList{"03/14/2026|20260314|asha|2026-03-14T20:05:00|300.7|290.5",
                          "03/14/2026|20260314|ravi|2026-03-14T20:30:00|300.7|300.7"}));
    // The newest close must come first, since the printout treats the first one as the close that
    // stands.
    QCOMPARE(dayCloseRows(dayCloses(shop.db.store(), kTradeDay)).rows,
             (QVector<QStringList>{{"2026-03-14T20:30:00", "ravi", "300.7", "300.7", "0"},
                                   {"2026-03-14T20:05:00", "asha", "300.7", "290.5", "-10.2"}}));
    // Closes belong to their trading day, so the following day has none.
    QVERIFY(dayCloses(shop.db.store(), kTradeDay.addDays(1)).isEmpty());
}

void DayCloseTest::countedCashMustBeANumber_data()
{
    QTest::addColumn<QString>("counted");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "Cash counted must be a number";
    // Leading digits are not enough; the whole text must be a number.
    QTest::newRow("words") << "300 rupees" << "Cash counted must be a number";
    // Five decimals still form a number, so this input gets a message of its own and not the one
    // for text that is no number.
    QTest::newRow("too fine") << "1.00001" << "Cash counted has too many decimals";
}

void DayCloseTest::countedCashMustBeANumber()
{
    QFETCH(QString, counted);
    QFETCH(QString, message);
    TestShop shop;
    try {
        closeDay(shop.db.store(), shop.dates, kTradeDay, counted, QStringLiteral("asha"), QStringLiteral("now"));
        // Reached when closeDay accepts the input. QFAIL leaves the test function, so the row
        // count below is not checked in that case.
        QFAIL("the close was stored");
    } catch (const InputError& error) {
        QCOMPARE(error.text(), message);
    }
    // A refused count must leave no row behind, not even one without a counted amount.
    QCOMPARE(shop.db.count(QStringLiteral("dayclose")), 0);
}

// A cash sale of 03/14 cancelled today: the money goes back out of today's drawer.
void DayCloseTest::cancellingASaleOfAnEarlierDayIsARefundToday()
{
    VoucherShop shop;
    // The earlier sale: 2 at 12.5, worth 25, with the date that the line helper fills in.
    shop.post(salesBook(), VoucherShop::line(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("SOAP"),
                                             QStringLiteral("2"), QStringLiteral("12.5")));
    LineFields today = VoucherShop::line(QStringLiteral("2"), QStringLiteral("C"), QStringLiteral("SOAP"),
                                         QStringLiteral("1"), QStringLiteral("12.5"));
    // Replaces the helper's date, so that this sale of 12.5 falls on the day of the cancellation.
    today.date = shop.dates.today();
    shop.post(salesBook(), today);
    cancelVoucher(shop.db.store(), VoucherKey(salesBook(), QStringLiteral("1"), QStringLiteral("C")), shop.dates);
    const DayFigures figures = dayFigures(shop.db.store(), shop.dates, QDate::currentDate());
    // The cancelled sale does not reduce today's sales, which hold just the one of 12.5; it shows
    // up as a cancellation and a refund.
    QCOMPARE(tallyText(figures.cashSales), QStringLiteral("1 12.5"));
    QCOMPARE(tallyText(figures.cancellations), QStringLiteral("1 25"));
    QCOMPARE(figures.refunds.text(), QStringLiteral("25"));
    // 12.5 taken less 25 refunded is -12.5. Expected cash may fall below zero and is not cut off
    // there.
    QCOMPARE(figures.expected.text(), QStringLiteral("-12.5"));
    // voucherdat keeps the sale's own date, although the cancellation counts towards the day it
    // was made.
    QCOMPARE(shop.db.rows(QStringLiteral("select book, trans, number, voucherdat, amount from cancelled")),
             QStringList{"salesmain|C|1|03/14/2026|25"});
}

void DayCloseTest::aReprintIsCountedAndACancelledNumberStartsAgain()
{
    VoucherShop shop;
    shop.post(salesBook(), VoucherShop::line(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("SOAP"),
                                             QStringLiteral("2"), QStringLiteral("12.5")));
    // The lower-case c must lead to the voucher posted with C, both for counting prints and for
    // cancelling.
    const VoucherKey key(salesBook(), QStringLiteral("1"), QStringLiteral("c"));
    // Same book and number but another trans, so it has its own count. No such voucher was posted:
    // countPrint counts by key and does not need one.
    const VoucherKey other(salesBook(), QStringLiteral("1"), QStringLiteral("D"));
    QCOMPARE(countPrint(shop.db.store(), key), 1);
    QCOMPARE(countPrint(shop.db.store(), key), 2);
    QCOMPARE(countPrint(shop.db.store(), other), 1);
    QCOMPARE(countPrint(shop.db.store(), VoucherKey(purchaseBook(), QStringLiteral("1"), QStringLiteral("C"))), 1);
    // Cancelling frees the number for a new voucher, so its print count has to go as well.
    cancelVoucher(shop.db.store(), key, shop.dates);
    // Starts again at 1; had the old count survived, this would be 3.
    QCOMPARE(countPrint(shop.db.store(), key), 1);
    // The count of the D voucher is untouched by the cancelling and goes on from 1 to 2.
    QCOMPARE(countPrint(shop.db.store(), other), 2);
}

void DayCloseTest::printoutCarriesTheFiguresAndTheStandingClose()
{
    TestShop shop;
    dayOfTrade(shop.db);
    closeDay(shop.db.store(), shop.dates, kTradeDay, QStringLiteral("290.5"), QStringLiteral("asha"),
             QStringLiteral("2026-03-14T20:05"));
    closeDay(shop.db.store(), shop.dates, kTradeDay, QStringLiteral("300.7"), QStringLiteral("ravi"),
             QStringLiteral("2026-03-14T20:30"));
    // Two closes are passed on, newest first: the one by ravi supplies the standing count, and the
    // one by asha goes under the earlier closes. The last argument is the line width of 32
    // characters.
    const ReceiptDocument printout =
        dayClosePrintout(dayFigures(shop.db.store(), shop.dates, kTradeDay), dayCloses(shop.db.store(), kTradeDay),
                         {.name = QStringLiteral("SHARMA ELECTRICALS"), .address = QStringLiteral("12 MG ROAD")},
                         shop.dates, 32);
    QCOMPARE(printout.title, QStringLiteral("Day close 03/14/2026"));
    // Caption and amount together fill the 32 columns, with the amount at the right edge. "Closed
    // by ravi at 2026-03-14T20:30" would take 34, so it breaks before the time.
    QCOMPARE(printout.texts(), (QStringList{
                                   "SHARMA ELECTRICALS",
                                   "12 MG ROAD",
                                   "DAY CLOSE",
                                   "Date : 03/14/2026",
                                   "================================",
                                   "Cash sales (2)            325.45",
                                   "Credit sales (2)             460",
                                   "Receipts (2)              100.25",
                                   "Cancellations (3)             98",
                                   "Purchases (2)               1080",
                                   "--------------------------------",
                                   "Cash sales                325.45",
                                   "+ Receipts                100.25",
                                   "- Cash purchases              80",
                                   "- Refunds                     45",
                                   "Cash expected              300.7",
                                   "Cash counted               300.7",
                                   "Difference                     0",
                                   "Closed by ravi at",
                                   "2026-03-14T20:30",
                                   "--------------------------------",
                                   "Earlier closes",
                                   "2026-03-14T20:05 asha",
                                   "Expected 300.7, counted 290.5",
                                   "Difference                 -10.2",
                                   "================================",
                               }));
}

// The test class is declared in this source file, so the moc output must be included below it for
// the build to find its slots.
QTEST_GUILESS_MAIN(DayCloseTest)
#include "tst_dayclose.moc"
