/*
 * Works the ledger screen as a user would: sets a period, types part of an account name, picks the
 * account from the list and reads the ledger grid. The steps build on each other on one screen, so
 * their order matters.
 */
#include "screens/accounts/ledgercontrols.h"
#include "screens/accounts/ledgerscreen.h"
#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "shop/ledgerfixture.h"
#include "shop/accounts/ledgerview.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::ledgerctl;

class LedgerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickShowsTheAccountsRowsOfThePeriod();
};

void LedgerTest::pickShowsTheAccountsRowsOfThePeriod()
{
    TestContext fixture;
    addLedgerFixture(fixture.db);
    auto* screen = new LedgerScreen(fixture.context);
    screen->resize(screen->sizeHint());
    showActive(screen);
    screen->activate();
    auto* from = control<DatePicker>(screen, kFrom);
    auto* to = control<DatePicker>(screen, kTo);
    auto* account = control<TextBox>(screen, kAccount);
    auto* list = control<Grid>(screen, kAccountList);
    auto* ledger = control<Grid>(screen, kLedger);
    QCOMPARE(from->date(), QDate::currentDate());
    QCOMPARE(to->date(), QDate::currentDate());
    QCOMPARE(QApplication::focusWidget(), account);

    from->setDate(QDate(2014, 1, 1));
    to->setDate(QDate(2014, 1, 31));
    QTest::keyClicks(account, QStringLiteral("ra"));
    QCOMPARE(account->text(), QStringLiteral("ra"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->columnWidthTwips(0), 3000);
    // Row 0 holds the headings, so row 1 is the first account offered.
    clickCell(list, 1, 0);
    QCOMPARE(account->text(), QStringLiteral("Ram"));
    QVERIFY(list->isHidden());
    QCOMPARE(ledger->text(0, 1), QStringLiteral("dat"));
    QCOMPARE(ledger->dataRows(), 3);
    QCOMPARE(ledger->text(3, 1), QStringLiteral("01/31/2014"));
    // A row without a readable date cannot be placed in a period, so the user is told how many
    // were left out.
    QCOMPARE(fixture.messages.take(),
             QStringList{QStringLiteral("2 ledger rows of this account are not shown: their date cannot be read.")});

    // New dates show nothing new until the next pick, by Enter this time.
    from->setDate(QDate(2014, 1, 15));
    to->setDate(QDate(2014, 1, 15));
    QCOMPARE(ledger->dataRows(), 3);
    // The first pick hid the list, and a hidden widget cannot take the focus that the key press
    // needs.
    list->show();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    // From and To are the same day here, so a row of that day shows that both ends of the period
    // count.
    QCOMPARE(ledger->dataRows(), 1);
    QCOMPARE(ledger->text(1, 2), QStringLiteral("1"));
    // The screen was built on the fixture's context, so it has to go before the fixture does.
    delete screen;
}

QTEST_MAIN(LedgerTest)
#include "tst_ledger.moc"
