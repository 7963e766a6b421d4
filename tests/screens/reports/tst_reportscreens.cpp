/*
 * Opens the sales and purchase report screens by form name, drives their buttons, fields and
 * lists, and compares the grid, the total and the messages. A test function builds its own Reports
 * object, so the database and the messages start fresh. The usual path is to set a period, and on
 * partywise forms a party, then call ok() and read column(1) and total(). Activation is tested
 * apart because it has effects of its own: the day book rereads, the partywise form resets its
 * dates, the datewise form keeps them.
 */
#include "reportsfixture.h"
#include "screens/common/datepicker.h"
#include "screens/common/forms.h"
#include "screens/reports/daybookcontrols.h"
#include "screens/reports/registercontrols.h"

#include <QPushButton>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

class ReportScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyScreenClosesByItsButton_data();
    void everyScreenClosesByItsButton();
    void dayBookRereadsOnEveryActivation();
    void okListsThePeriodAndSaysWhatItLeftOut();
    void failingQueryIsShown();
    void datewiseKeepsItsDatesOnActivation();
    void partywiseResetsItsDatesOnActivation();
    void partyTypeAheadKeepsTheCase();
    void escapeInPartyField_data();
    void escapeInPartyField();
    void pickingAPartyDoesNotRelist();
};

void ReportScreensTest::everyScreenClosesByItsButton_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("closeButton");
    QTest::addColumn<QString>("closeCaption");
    // Captions are compared character for character: the ampersand marks the shortcut letter and
    // stays part of text(), and this one ends in a blank.
    QTest::newRow(kSalesDayBookForm) << kSalesDayBookForm << "Sales-Day Book" << daybookctl::kClose << "&Close ";
    QTest::newRow(kPurchaseDayBookForm) << kPurchaseDayBookForm << "Purchase Day Book" << daybookctl::kClose
                                        << "&Close";
    QTest::newRow(kSalesDatewiseForm) << kSalesDatewiseForm << "Sales Datewise Report" << registerctl::kClose
                                      << "Close";
    QTest::newRow(kPurchaseDatewiseForm) << kPurchaseDatewiseForm << "Purchase Datewise Report" << registerctl::kClose
                                         << "Close";
    QTest::newRow(kSalesPartywiseForm) << kSalesPartywiseForm << "Partywise Sales Report" << registerctl::kClose
                                       << "Close";
    QTest::newRow(kPurchasePartywiseForm)
        << kPurchasePartywiseForm << "Partywise Purchase Report" << registerctl::kClose << "Close";
}

void ReportScreensTest::everyScreenClosesByItsButton()
{
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QString, closeButton);
    QFETCH(QString, closeCaption);
    Reports r(form);
    QCOMPARE(r.screen->objectName(), form);
    QCOMPARE(r.screen->windowTitle(), caption);
    showActive(r.screen.get());
    r.screen->activate();
    auto* close = control<QPushButton>(r.screen.get(), closeButton);
    QCOMPARE(close->text(), closeCaption);
    close->click();
    QVERIFY(r.screen->isClosing());
}

void ReportScreensTest::dayBookRereadsOnEveryActivation()
{
    Reports r(kSalesDayBookForm);
    r.screen->activate();
    QCOMPARE(r.grid()->dataRows(), 0);
    QCOMPARE(r.total(), QStringLiteral("0"));
    QCOMPARE(r.grid()->columnWidthTwips(3), 3000);

    const QString today = r.fixture.dates.today();
    r.fixture.db.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt, dis, disamt, gd) "
                                     "VALUES (9, ?, 'RAMESH TRADERS', 'D', 500, '10', 50, 450)"),
                      {today});
    QCOMPARE(r.grid()->dataRows(), 0); // nothing changes until the screen is active again
    r.screen->activate();
    QCOMPARE(r.grid()->text(0, 1), QStringLiteral("invoice"));
    QCOMPARE(r.grid()->text(0, 2), QStringLiteral("Date"));
    QCOMPARE(r.column(3), QStringList{QStringLiteral("RAMESH TRADERS")});
    // The total adds netamt, 500, and not gd, which is 500 - 50 = 450.
    QCOMPARE(r.total(), QStringLiteral("500"));
}

void ReportScreensTest::okListsThePeriodAndSaysWhatItLeftOut()
{
    Reports r(kSalesDatewiseForm);
    r.january2014();
    r.ok();
    QCOMPARE(r.grid()->text(0, 0), QString());
    QCOMPARE(r.column(1), (QStringList{"1", "3"}));
    // The nine digits are expected in full; Qt's default six-digit format for a double would give
    // 1.23458e+08.
    QCOMPARE(r.total(), QStringLiteral("123458039"));
    // The unreadable date costs a message but does not stop the listing: vouchers 1 and 3 are
    // shown all the same.
    QCOMPARE(r.fixture.messages.take(),
             QStringList{QStringLiteral("1 voucher is not listed: its date cannot be read as a date of the form MM/dd/yyyy.")});

    // A period that ends before it begins lists nothing, keeps the heading row and brings the
    // total back to 0, so the earlier figures do not linger.
    r.setPeriod(QDate(2014, 1, 31), QDate(2014, 1, 1));
    r.ok();
    QCOMPARE(r.grid()->dataRows(), 0);
    QCOMPARE(r.grid()->text(0, 1), QStringLiteral("invoice"));
    QCOMPARE(r.total(), QStringLiteral("0"));
}

void ReportScreensTest::failingQueryIsShown()
{
    Reports r(kPurchaseDatewiseForm);
    r.january2014();
    // This first listing gives the grid known contents. The failed query further down must leave
    // them in place, and without it kept rows could not be told from rows never loaded.
    r.ok();
    QCOMPARE(r.column(1), QStringList{QStringLiteral("7")});
    r.fixture.db.exec(QStringLiteral("DROP TABLE purchasemain"));
    r.ok();
    const QStringList shown = r.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QLatin1String("Database error")), qPrintable(shown.first()));
    QCOMPARE(r.column(1), QStringList{QStringLiteral("7")});
    QCOMPARE(r.total(), QStringLiteral("300.75"));
}

void ReportScreensTest::datewiseKeepsItsDatesOnActivation()
{
    Reports r(kSalesDatewiseForm);
    QCOMPARE(r.get<DatePicker>(registerctl::kFrom)->date(), QDate::currentDate());
    QCOMPARE(r.get<DatePicker>(registerctl::kTo)->date(), QDate::currentDate());
    r.january2014();
    r.screen->activate();
    QCOMPARE(r.get<DatePicker>(registerctl::kFrom)->date(), QDate(2014, 1, 1));
    QCOMPARE(r.get<DatePicker>(registerctl::kTo)->date(), QDate(2014, 1, 31));
    QCOMPARE(r.grid()->columnWidthTwips(3), 3000);
}

// January is set between two activations, so it is the second one that moves the dates back to
// today. The party, rows and total survive it: the grid still shows January while the pickers show
// today.
void ReportScreensTest::partywiseResetsItsDatesOnActivation()
{
    Reports r(kSalesPartywiseForm);
    r.screen->activate();
    QCOMPARE(r.partyList()->columnWidthTwips(1), 3000);
    r.january2014();
    r.party()->setText(QStringLiteral("ramesh traders"));
    r.ok();
    QCOMPARE(r.column(1), QStringList{QStringLiteral("1")});

    r.screen->activate();
    QCOMPARE(r.get<DatePicker>(registerctl::kFrom)->date(), QDate::currentDate());
    QCOMPARE(r.get<DatePicker>(registerctl::kTo)->date(), QDate::currentDate());
    QCOMPARE(r.column(1), QStringList{QStringLiteral("1")});
    QCOMPARE(r.total(), QStringLiteral("1250"));
    QCOMPARE(r.party()->text(), QStringLiteral("ramesh traders"));
}

void ReportScreensTest::partyTypeAheadKeepsTheCase()
{
    Reports r(kSalesPartywiseForm);
    showActive(r.screen.get());
    r.screen->activate();
    QTest::mouseClick(r.party(), Qt::LeftButton);
    QVERIFY(r.partyList()->isHidden());
    QTest::keyClicks(r.party(), QStringLiteral("ra"));
    QCOMPARE(r.party()->text(), QStringLiteral("ra"));
    QVERIFY(r.partyList()->isVisible());
    QCOMPARE(r.partyList()->text(0, 1), QStringLiteral("suppname"));
    // The heading row is not counted, so the two matches sit in rows 1 and 2. RAMESH TRADERS and
    // Ramu both begin with "ra" once case is ignored.
    QCOMPARE(r.partyList()->dataRows(), 2);
    QCOMPARE(r.partyList()->text(2, 1), QStringLiteral("Ramu"));

    QTest::keyClick(r.party(), Qt::Key_Escape);
    QVERIFY(r.partyList()->isHidden());
    // A click in the field does not bring the list back.
    QTest::mouseClick(r.party(), Qt::LeftButton);
    QVERIFY(r.partyList()->isHidden());
}

// The two partywise forms differ here: Escape closes the list on the sales form and leaves it open
// on the purchase form. Code shared by both must keep that difference.
void ReportScreensTest::escapeInPartyField_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("hides");
    QTest::newRow("sales hides the list") << kSalesPartywiseForm << true;
    QTest::newRow("purchase keeps it") << kPurchasePartywiseForm << false;
}

void ReportScreensTest::escapeInPartyField()
{
    QFETCH(QString, form);
    QFETCH(bool, hides);
    Reports r(form);
    showActive(r.screen.get());
    QTest::keyClicks(r.party(), QStringLiteral("G"));
    QVERIFY(r.partyList()->isVisible());
    QTest::keyClick(r.party(), Qt::Key_Escape);
    QCOMPARE(r.partyList()->isHidden(), hides);
    QCOMPARE(r.party()->text(), QStringLiteral("G"));
}

void ReportScreensTest::pickingAPartyDoesNotRelist()
{
    Reports r(kPurchasePartywiseForm);
    showActive(r.screen.get());
    r.january2014();
    r.party()->setText(QStringLiteral("SUPPLIER ONE"));
    r.ok();
    QCOMPARE(r.column(1), QStringList{QStringLiteral("7")});

    // Key clicks add to what the field holds, so it is emptied first; otherwise the search would
    // be for "SUPPLIER ONEr".
    r.party()->clear();
    QTest::keyClicks(r.party(), QStringLiteral("r"));
    clickCell(r.partyList(), 2, 1);
    QCOMPARE(r.party()->text(), QStringLiteral("Ramu"));
    QVERIFY(r.partyList()->isHidden());
    // The field now names Ramu while the grid still holds voucher 7 of SUPPLIER ONE: a pick fills
    // the field, and a new listing waits for OK.
    QCOMPARE(r.column(1), QStringList{QStringLiteral("7")});
    QCOMPARE(r.total(), QStringLiteral("300.75"));

    r.party()->clear();
    QTest::keyClicks(r.party(), QStringLiteral("r"));
    // The same pick by keyboard: the list gets the focus and a current cell before Return. Row 1
    // is used this time, so a Ramu left from the first pick would be noticed.
    r.partyList()->setFocus();
    r.partyList()->setCurrent(1, 1);
    QTest::keyClick(r.partyList(), Qt::Key_Return);
    QCOMPARE(r.party()->text(), QStringLiteral("RAMESH TRADERS"));
    QVERIFY(r.partyList()->isHidden());
    QVERIFY(r.fixture.messages.shown.isEmpty());
}

QTEST_MAIN(ReportScreensTest)
#include "tst_reportscreens.moc"
