#include "screens/accounts/ledgerscreen.h"
#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "shop/ledgerview.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Ram's rows around January 2014, one of another account, and two dates the pattern cannot read.
void addLedgerFixture(const TestDb& db)
{
    db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'Ram'), (2, 'Sita')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, dat, ac, credit, debit, type, balance) VALUES "
                           "(1, '01/15/2013', 'Ram', 10, NULL, 'Receipt', 10), "
                           "(2, '01/01/2014', 'Ram', 20, NULL, 'Receipt', 30), "
                           "(1, '01/15/2014', 'Ram', NULL, 5.5, 'payment', 24.5), "
                           "(3, '01/15/2014', 'Sita', 7, NULL, 'Receipt', 31.5), "
                           "(4, '01/31/2014', 'ram', 1, NULL, 'Receipt', 32.5), "
                           "(5, '02/01/2014', 'Ram', 2, NULL, 'Receipt', 34.5), "
                           "(6, '2014-01-20', 'Ram', 3, NULL, 'Receipt', 37.5), "
                           "(7, '', 'Ram', 4, NULL, 'Receipt', 41.5)"));
}

QStringList refnos(const TextRows& rows)
{
    QStringList numbers;
    for (const QStringList& row : rows.rows)
        numbers << row.at(1);
    return numbers;
}

} // namespace

class LedgerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodHoldsTheAccountsRowsByRealDate_data();
    void periodHoldsTheAccountsRowsByRealDate();
    void unreadableDatesAreCounted();

    void pickShowsTheAccountsRowsOfThePeriod();
};

void LedgerTest::periodHoldsTheAccountsRowsByRealDate_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("refnos");
    QTest::newRow("one day") << "Ram" << QDate(2014, 1, 15) << QDate(2014, 1, 15) << QStringList{"1"};
    QTest::newRow("a month leaves out the year before and the next month")
        << "Ram" << QDate(2014, 1, 1) << QDate(2014, 1, 31) << QStringList{"2", "1", "4"};
    QTest::newRow("a period across the new year")
        << "Ram" << QDate(2013, 12, 15) << QDate(2014, 1, 15) << QStringList{"2", "1"};
    QTest::newRow("reversed period") << "Ram" << QDate(2014, 1, 31) << QDate(2014, 1, 1) << QStringList{};
    QTest::newRow("another account") << "Sita" << QDate(2014, 1, 1) << QDate(2014, 1, 31) << QStringList{"3"};
}

void LedgerTest::periodHoldsTheAccountsRowsByRealDate()
{
    QFETCH(QString, account);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, refnos);
    TestDb db;
    addLedgerFixture(db);
    const LedgerPeriod period = ledgerInPeriod(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), account, from, to);
    QCOMPARE(period.rows.headers, (QStringList{"dat", "refno", "credit", "debit", "balance"}));
    QCOMPARE(::refnos(period.rows), refnos);
}

void LedgerTest::unreadableDatesAreCounted()
{
    TestDb db;
    addLedgerFixture(db);
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    const LedgerPeriod period =
        ledgerInPeriod(db.store(), dates, QStringLiteral("Ram"), QDate(2014, 1, 15), QDate(2014, 1, 15));
    QCOMPARE(period.unreadable, 2);
    QCOMPARE(period.rows.rows, (QVector<QStringList>{{"01/15/2014", "1", "", "5.5", "24.5"}}));
    QCOMPARE(unreadableDatesMessage(2),
             QStringLiteral("2 ledger rows of this account are not shown: their date cannot be read."));
    QCOMPARE(unreadableDatesMessage(1),
             QStringLiteral("1 ledger row of this account is not shown: its date cannot be read."));
    QCOMPARE(unreadableDatesMessage(0), QString());
    QCOMPARE(ledgerInPeriod(db.store(), dates, QStringLiteral("Sita"), QDate(2014, 1, 1), QDate(2014, 1, 1)).unreadable, 0);
}

void LedgerTest::pickShowsTheAccountsRowsOfThePeriod()
{
    TestContext fixture;
    addLedgerFixture(fixture.db);
    auto* screen = new LedgerScreen(fixture.context);
    screen->resize(screen->sizeHint());
    showActive(screen);
    screen->activate();
    auto* from = control<DatePicker>(screen, QStringLiteral("DTPicker1"));
    auto* to = control<DatePicker>(screen, QStringLiteral("DTPicker2"));
    auto* account = control<TextBox>(screen, QStringLiteral("Text4"));
    auto* list = control<Grid>(screen, QStringLiteral("MSHFlexGrid3"));
    auto* ledger = control<Grid>(screen, QStringLiteral("MSHFlexGrid1"));
    QCOMPARE(from->date(), QDate::currentDate());
    QCOMPARE(to->date(), QDate::currentDate());
    QCOMPARE(QApplication::focusWidget(), account);

    from->setDate(QDate(2014, 1, 1));
    to->setDate(QDate(2014, 1, 31));
    QTest::keyClicks(account, QStringLiteral("ra"));
    QCOMPARE(account->text(), QStringLiteral("ra"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->columnWidthTwips(0), 3000);
    clickCell(list, 1, 0);
    QCOMPARE(account->text(), QStringLiteral("Ram"));
    QVERIFY(list->isHidden());
    QCOMPARE(ledger->text(0, 1), QStringLiteral("dat"));
    QCOMPARE(ledger->dataRows(), 3);
    QCOMPARE(ledger->text(3, 1), QStringLiteral("01/31/2014"));
    QCOMPARE(fixture.messages.take(),
             QStringList{QStringLiteral("2 ledger rows of this account are not shown: their date cannot be read.")});

    // New dates show nothing new until the next pick, by Enter this time.
    from->setDate(QDate(2014, 1, 15));
    to->setDate(QDate(2014, 1, 15));
    QCOMPARE(ledger->dataRows(), 3);
    list->show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(ledger->dataRows(), 1);
    QCOMPARE(ledger->text(1, 2), QStringLiteral("1"));
    delete screen;
}

QTEST_MAIN(LedgerTest)
#include "tst_ledger.moc"
