/*
 * Checks which ledger rows of an account fall in a period, in what order they are listed, and how
 * rows with an unreadable date are reported. Each test fills a fresh database from the shared
 * ledger fixture and calls the ledger view directly, with no screen. Expected rows are named by
 * their refno, so a wrong row and a wrong order both show as a different list.
 */
#include "shop/ledgerfixture.h"
#include "shop/accounts/ledgerview.h"
#include "support/testdb.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Takes the second cell, which is refno in the header order the test checks first.
QStringList refnos(const TextRows& rows)
{
    QStringList numbers;
    for (const QStringList& row : rows.rows)
        numbers << row.at(1);
    return numbers;
}

} // namespace

class LedgerViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periodHoldsTheAccountsRowsByRealDate_data();
    void periodHoldsTheAccountsRowsByRealDate();
    void unreadableDatesAreCounted();
};

void LedgerViewTest::periodHoldsTheAccountsRowsByRealDate_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("refnos");
    QTest::newRow("one day") << "Ram" << QDate(2014, 1, 15) << QDate(2014, 1, 15) << QStringList{"1"};
    // Row 2 comes before row 1 because the list follows the dates: row 1 is of January 15, row 2
    // earlier and row 4 later in the month.
    QTest::newRow("a month leaves out the year before and the next month")
        << "Ram" << QDate(2014, 1, 1) << QDate(2014, 1, 31) << QStringList{"2", "1", "4"};
    // Compared as text, "12/15/2013" would come after "01/15/2014" and the period would hold
    // nothing.
    QTest::newRow("a period across the new year")
        << "Ram" << QDate(2013, 12, 15) << QDate(2014, 1, 15) << QStringList{"2", "1"};
    // No date is both after the start and before the end, so the list is empty rather than an
    // error.
    QTest::newRow("reversed period") << "Ram" << QDate(2014, 1, 31) << QDate(2014, 1, 1) << QStringList{};
    QTest::newRow("another account") << "Sita" << QDate(2014, 1, 1) << QDate(2014, 1, 31) << QStringList{"3"};
}

void LedgerViewTest::periodHoldsTheAccountsRowsByRealDate()
{
    QFETCH(QString, account);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, refnos);
    TestDb db;
    addLedgerFixture(db);
    const LedgerPeriod period = ledgerInPeriod(db.store(), DateFormat(QStringLiteral("MM/dd/yyyy")), account, from, to);
    QCOMPARE(period.rows.headers, (QStringList{"dat", "refno", "credit", "debit", "balance"}));
    // The fetched variable hides the function of the same name, hence the leading colons.
    QCOMPARE(::refnos(period.rows), refnos);
}

void LedgerViewTest::unreadableDatesAreCounted()
{
    TestDb db;
    addLedgerFixture(db);
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    const LedgerPeriod period =
        ledgerInPeriod(db.store(), dates, QStringLiteral("Ram"), QDate(2014, 1, 15), QDate(2014, 1, 15));
    // A row whose date cannot be read can't be placed inside or outside the period, so it is
    // counted for the account even when the period is one day.
    QCOMPARE(period.unreadable, 2);
    QCOMPARE(period.rows.rows, (QVector<QStringList>{{"01/15/2014", "1", "", "5.5", "24.5"}}));
    QCOMPARE(unreadableDatesMessage(2),
             QStringLiteral("2 ledger rows of this account are not shown: their date cannot be read."));
    QCOMPARE(unreadableDatesMessage(1),
             QStringLiteral("1 ledger row of this account is not shown: its date cannot be read."));
    QCOMPARE(unreadableDatesMessage(0), QString());
    // The other account counts none, so the figure covers the asked account alone.
    QCOMPARE(ledgerInPeriod(db.store(), dates, QStringLiteral("Sita"), QDate(2014, 1, 1), QDate(2014, 1, 1)).unreadable, 0);
}

QTEST_GUILESS_MAIN(LedgerViewTest)

#include "tst_ledgerview.moc"
