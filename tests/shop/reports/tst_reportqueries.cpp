/*
 * Checks the queries behind the day book and the registers against a test database. dayBook
 * returns the rows and total of one day at once, while listRegister returns a total, a count of
 * unreadable dates and a paged listing that listedRows has to read to the end. addSalesHeaders
 * supplies the sales for the register cases, with dates and amounts chosen so that a wrong filter
 * shows in the total. Rows are compared as text joined with bars.
 */
#include "shop/reports/daybook.h"
#include "shop/reports/register.h"
#include "shop/values/textrows.h"
#include "shop/vouchers/voucherbook.h"
#include "store/store.h"
#include "support/testdb.h"

#include <QSqlQuery>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

QString joined(const QStringList& cells)
{
    return cells.join(QLatin1Char('|'));
}

// One text per row, so a failed comparison points to the row that differs. NULL and empty text
// both appear as nothing between two bars.
QStringList joinedRows(const QVector<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& row : rows)
        lines << joined(row);
    return lines;
}

// A register's rows as its grid reads them, every page of them; pages of two rows, so that pages
// start both among the rows without a date key and among those with one.
TextRows listedRows(const TestDb& db, const RegisterListing& listing)
{
    // The listing describes the vouchers and does not hold them, so the rows are fetched here, the
    // first two at once.
    PagedRows paged = pagedRows(db.store(), listing.vouchers, 2);
    TextRows rows = paged.first;
    // An unset next means that nothing follows the first page. Otherwise each call carries on
    // where the last one stopped, as it is given a size but no position.
    while (paged.next) {
        const QVector<QStringList> page = paged.next(2);
        rows.rows << page;
        // A short page is the last one: seven rows come as 2, 2, 2 and 1. With an even number of
        // rows, an empty page may end the loop.
        if (page.size() < 2)
            break;
    }
    return rows;
}

// Sales headers around January 2014, one with a date nobody can read.
void addSalesHeaders(const TestDb& db)
{
    // Voucher 3 of 01/15/2013 would fall within January 2014 if dates were compared as text. Each
    // amount is larger than all those before it together, so a total tells exactly which vouchers
    // went into it. GANESH appears in both cases of letters.
    db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt) VALUES "
                           "(1, '12/31/2013', 'RAMESH', 'C', 10),"
                           "(2, '01/01/2014', 'RAMESH', 'C', 20.5),"
                           "(3, '01/15/2013', 'RAMESH', 'D', 40),"
                           "(4, '01/15/2014', 'ganesh', 'D', 80),"
                           "(5, '01/31/2014', 'RAMESH', 'D', 160),"
                           "(6, '02/01/2014', 'RAMESH', 'C', 320),"
                           "(7, 'yesterday', 'RAMESH', 'C', 640),"
                           "(8, '01/20/2014', 'GANESH', 'C', 1280)"));
}

} // namespace

class ReportQueriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dayBookListsTodaysTextOnly();
    void dayBookOfAnEmptyDay();
    void purchaseDayBookHasNoDiscountColumns();
    void registerPeriods_data();
    void registerPeriods();
    void registerOfPurchases();
    void unreadableDatesAreCounted();
    void unreadableDatesMessage();
};

void ReportQueriesTest::dayBookListsTodaysTextOnly()
{
    TestShop f;
    const QString today = f.dates.today();
    const QDate now = QDate::currentDate();
    // The same day without leading zeros, for example 3/5/2026 beside 03/05/2026. When month and
    // day both have two digits, as in 12/25/2026, the two texts are equal.
    const QString otherFormOfToday = QStringLiteral("%1/%2/%3").arg(now.month()).arg(now.day()).arg(now.year());
    // Voucher 8 has NULL in its discount columns, 9 is from yesterday, and 10 is of today but with
    // its date in the other form.
    f.db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt, dis, disamt, gd) VALUES "
                             "(7, ?, 'RAMESH', 'C', 100.5, '10%', 10.05, 90.45),"
                             "(8, ?, 'GANESH', 'D', 200, NULL, NULL, NULL),"
                             "(9, ?, 'OLD', 'C', 1000, '', 0, 1000),"
                             "(10, ?, 'OTHER FORM', 'C', 5000, '', 0, 5000)"),
              {today, today, f.dates.text(now.addDays(-1)), otherFormOfToday});

    // The day book compares the stored date text with today's text, so a voucher of today written
    // in another form is not found.
    const Listing listing = dayBook(f.db.store(), salesDayBook(), today);
    QCOMPARE(listing.rows.headers, (QStringList{QStringLiteral("invoice"), QStringLiteral("Date"), QStringLiteral("party"),
                                           QStringLiteral("trans"), QStringLiteral("dis"), QStringLiteral("disamt"),
                                           QStringLiteral("netamt"), QStringLiteral("gd")}));
    QStringList expected{QStringLiteral("7|%1|RAMESH|C|10%|10.05|100.5|90.45").arg(today),
                         QStringLiteral("8|%1|GANESH|D|||200|").arg(today)};
    if (otherFormOfToday == today) // on days whose month and day have one digit each there is no other form
        expected << QStringLiteral("10|%1|OTHER FORM|C||0|5000|5000").arg(today);
    QCOMPARE(joinedRows(listing.rows.rows), expected);
    // 100.5 + 200 = 300.5; where both date forms are equal, voucher 10 adds its 5000.
    QCOMPARE(listing.total, otherFormOfToday == today ? QStringLiteral("5300.5") : QStringLiteral("300.5"));
}

void ReportQueriesTest::dayBookOfAnEmptyDay()
{
    TestShop f;
    // A voucher of another day makes sure that the empty result comes from the date and not from
    // an empty table.
    f.db.exec(QStringLiteral("INSERT INTO purchasemain (pono, dat, party, trans, netamt) VALUES (1, '01/01/2000', 'X', 'C', 5)"));
    const Listing listing = dayBook(f.db.store(), purchaseDayBook(), f.dates.today());
    QVERIFY(listing.rows.rows.isEmpty());
    // Without rows the total is the text 0, not an empty one.
    QCOMPARE(listing.total, QStringLiteral("0"));
}

void ReportQueriesTest::purchaseDayBookHasNoDiscountColumns()
{
    TestShop f;
    f.db.exec(QStringLiteral("INSERT INTO purchasemain (pono, dat, party, trans, netamt) VALUES (4, ?, 'SUPPLIER', 'D', 12.25)"),
              {f.dates.today()});
    const Listing listing = dayBook(f.db.store(), purchaseDayBook(), f.dates.today());
    // The purchase book leads with pono where sales has invoice, and ends at netamt with no dis,
    // disamt or gd.
    QCOMPARE(joined(listing.rows.headers), QStringLiteral("pono|Date|party|trans|netamt"));
    QCOMPARE(joinedRows(listing.rows.rows), QStringList{QStringLiteral("4|%1|SUPPLIER|D|12.25").arg(f.dates.today())});
    QCOMPARE(listing.total, QStringLiteral("12.25"));
}

void ReportQueriesTest::registerPeriods_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("byParty");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("total");

    const QDate jan1(2014, 1, 1);
    const QDate jan31(2014, 1, 31);
    // Both end days count: 20.5 + 80 + 160 + 1280 = 1540.5. Voucher 8 comes last although its date
    // is before that of 5, so the list does not run by date.
    QTest::newRow("january 2014, both ends, no 2013 voucher")
        << jan1 << jan31 << false << "" << QStringList{"2", "4", "5", "8"} << "1540.5";
    QTest::newRow("one day") << jan31 << jan31 << false << "" << QStringList{"5"} << "160";
    QTest::newRow("reversed period lists nothing") << jan31 << jan1 << false << "" << QStringList{} << "0";
    QTest::newRow("period without vouchers") << QDate(2015, 1, 1) << QDate(2015, 12, 31) << false << "" << QStringList{} << "0";
    // Everything but voucher 7, whose date cannot be placed in any period: 1910.5.
    QTest::newRow("across the year") << QDate(2013, 1, 1) << QDate(2014, 2, 28) << false << ""
                                     << QStringList{"1", "2", "3", "4", "5", "6", "8"} << "1910.5";
    QTest::newRow("party in the period") << jan1 << jan31 << true << "RAMESH" << QStringList{"2", "5"} << "180.5";
    // Finds both ganesh and GANESH: 80 + 1280 = 1360.
    QTest::newRow("party in either case") << jan1 << jan31 << true << "Ganesh" << QStringList{"4", "8"} << "1360";
    // The name must match as a whole; RAM does not find RAMESH.
    QTest::newRow("party known by its beginning only") << jan1 << jan31 << true << "RAM" << QStringList{} << "0";
    QTest::newRow("empty party") << jan1 << jan31 << true << "" << QStringList{} << "0";
}

void ReportQueriesTest::registerPeriods()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, byParty);
    QFETCH(QString, party);
    QFETCH(QStringList, numbers);
    QFETCH(QString, total);

    TestShop f;
    addSalesHeaders(f.db);
    // No party at all lists the vouchers of everyone, while an empty party lists none. That is why
    // party is optional and is set below even when its text is empty.
    RegisterQuery query{from, to, std::nullopt};
    if (byParty)
        query.party = party;
    const RegisterListing result = listRegister(f.db.store(), f.dates, salesBook(), query);
    const TextRows rows = listedRows(f.db, result);
    QCOMPARE(joined(rows.headers), QStringLiteral("invoice|Date|party|trans|netamt"));
    QStringList listed;
    for (const QStringList& row : rows.rows)
        listed << row.first();
    QCOMPARE(listed, numbers);
    // The total covers the whole register and does not depend on how the rows are split into
    // pages.
    QCOMPARE(result.total, total);
}

void ReportQueriesTest::registerOfPurchases()
{
    TestShop f;
    // Voucher 4 has no amount, and voucher 5 belongs to another party, so its 0.1 must not reach
    // the total.
    f.db.exec(QStringLiteral("INSERT INTO purchasemain (pono, dat, party, trans, netamt) VALUES "
                             "(3, '03/10/2014', 'SUPPLIER', 'C', 1000000),"
                             "(4, '03/11/2014', 'SUPPLIER', 'D', NULL),"
                             "(5, '03/12/2014', 'OTHER', 'C', 0.1)"));
    const RegisterListing result = listRegister(f.db.store(), f.dates, purchaseBook(),
                                                {QDate(2014, 3, 1), QDate(2014, 3, 31), QStringLiteral("SUPPLIER")});
    const TextRows rows = listedRows(f.db, result);
    QCOMPARE(joined(rows.headers), QStringLiteral("pono|Date|party|trans|netamt"));
    // A missing amount keeps its row in the list, with an empty last cell.
    QCOMPARE(joinedRows(rows.rows), (QStringList{QStringLiteral("3|03/10/2014|SUPPLIER|C|1000000"),
                                                           QStringLiteral("4|03/11/2014|SUPPLIER|D|")}));
    // The NULL adds nothing, and a million must be written out in full, not as 1e+06.
    QCOMPARE(result.total, QStringLiteral("1000000"));
    QCOMPARE(result.unreadableDates, 0);
}

void ReportQueriesTest::unreadableDatesAreCounted()
{
    TestShop f;
    addSalesHeaders(f.db);
    // Three more dates that cannot be read: an empty one, a day that February does not have, and
    // NULL.
    f.db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt) VALUES "
                             "(9, '', 'RAMESH', 'C', 1), (10, '02/30/2014', 'GANESH', 'C', 1), (11, NULL, 'GANESH', 'C', 1)"));
    const VoucherBook& sales = salesBook();
    const RegisterListing all = listRegister(f.db.store(), f.dates, sales, {QDate(2000, 1, 1), QDate(2100, 1, 1), std::nullopt});
    // Vouchers 7, 9, 10 and 11. The period takes in all the readable dates, so the other seven of
    // the eleven are listed.
    QCOMPARE(all.unreadableDates, 4);
    QCOMPARE(listedRows(f.db, all).rows.size(), 7);
    // Only the party's own vouchers count for a party-wise register.
    const RegisterListing ramesh =
        listRegister(f.db.store(), f.dates, sales, {QDate(2000, 1, 1), QDate(2100, 1, 1), QStringLiteral("RAMESH")});
    // Vouchers 7 and 9; 10 and 11 belong to GANESH.
    QCOMPARE(ramesh.unreadableDates, 2);
}

void ReportQueriesTest::unreadableDatesMessage()
{
    // This form differs from the one the test shop uses, which shows that the message quotes the
    // format it is given.
    const DateFormat dates(QStringLiteral("dd.MM.yyyy"));
    // The namespace must be written out, because inside this method the plain name means the test
    // slot itself, which takes no arguments.
    QCOMPARE(zelvor::unreadableDatesMessage(1, dates),
             QStringLiteral("1 voucher is not listed: its date cannot be read as a date of the form dd.MM.yyyy."));
    QCOMPARE(zelvor::unreadableDatesMessage(3, dates),
             QStringLiteral("3 vouchers are not listed: their dates cannot be read as dates of the form dd.MM.yyyy."));
}

QTEST_GUILESS_MAIN(ReportQueriesTest)
#include "tst_reportqueries.moc"
