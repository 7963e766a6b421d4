// Two counters writing the ledger at the same moment: the second waits for the first and counts
// on what it stored.
#include "shop/accounts/payments.h"
#include "shop/accounts/receipts.h"
#include "store/journal.h"
#include "core/errors.h"
#include "support/testdb.h"

#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

using namespace zelvor;
using namespace zelvor::test;

// One test run twice, with a second receipt and with a payment, so that both ways of booking meet
// the same uncommitted receipt. The main thread holds the transaction and the second thread books
// against it.
class LedgerCountersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSecondCounterCountsOnTheFirst_data();
    void theSecondCounterCountsOnTheFirst();
};

void LedgerCountersTest::theSecondCounterCountsOnTheFirst_data()
{
    QTest::addColumn<bool>("receipt");
    // The row reads type, refno, credit, debit, balance. The receipt becomes No 2 because No 1 is
    // taken by then, with a balance of 100 + 7.5 - 30 = 77.5.
    QTest::addColumn<QString>("row");
    // Both counters showed receipt No 1.
    QTest::newRow("a receipt") << true << "Receipt|2|7.5|NULL|77.5";
    // Payments have their own numbers: payment 1 is in the ledger already, so this is No 2, and
    // the balance is 100 - 30 - 12.5 = 57.5.
    QTest::newRow("a \"D\" sale's payment") << false << "payment|2|NULL|12.5|57.5";
}

void LedgerCountersTest::theSecondCounterCountsOnTheFirst()
{
    QFETCH(bool, receipt);
    QFETCH(QString, row);
    TestDb db;
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    // Stored without a balance, which therefore stays NULL, yet its 30 counts: the first receipt's
    // balance is 100 - 30 = 70.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, debit, type) VALUES (1, 'Sita', 30, 'payment')"));
    // The first counter's receipt, stored but not yet committed.
    Transaction first(db.store());
    addReceipt(db.store(), dates, {QStringLiteral("1"), QStringLiteral("Cash"), QStringLiteral("100"), QStringLiteral("Ram")});

    // Atomic because the main thread reads it while the second may still be running.
    std::atomic<bool> done = false;
    QString failure;
    std::unique_ptr<QThread> second(QThread::create([&] {
        try {
            // A connection belongs to the thread that opened it.
            const auto store = db.connect();
            if (receipt)
                addReceipt(*store, dates, {QStringLiteral("1"), QStringLiteral("Bank"), QStringLiteral("7.5"), QStringLiteral("Ravi")});
            else
                inTransaction(*store, [&] {
                    // Units are ten-thousandths, so 125000 is 12.5.
                    bookPayment(*store, {dates.today(), dates.key(dates.today()), QStringLiteral("Ravi"), Decimal::fromUnits(125000)},
                                QStringLiteral("Amount"));
                });
        } catch (const UserError& error) {
            failure = error.text();
        }
        done = true;
    }));
    second->start();
    QThread::msleep(500);
    // Half a second is ample for a booking that meets no lock, so still not being done means it is
    // waiting.
    QVERIFY2(!done, qPrintable(failure));
    first.commit();
    // The limit turns a wait that would never end into a failed test.
    QVERIFY(second->wait(QDeadlineTimer(20000)));
    QCOMPARE(failure, QString());

    QCOMPARE(db.rows(QStringLiteral("select type, refno, credit, debit, balance from ledger order by rowid")),
             (QStringList{"payment|1|NULL|30|NULL", "Receipt|1|100|NULL|70", row}));
    QCOMPARE(db.count(QStringLiteral("journal")), receipt ? 3 : 2);
    QCOMPARE(journalChainFault(db.store()), std::nullopt);
}

QTEST_GUILESS_MAIN(LedgerCountersTest)

#include "tst_ledgercounters.moc"
