// A counter whose receipt waits for another counter's ledger write is told so after a moment, and
// can stop waiting: nothing of its receipt is then stored.
#include "shop/accounts/receipts.h"
#include "store/journal.h"
#include "core/errors.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <memory>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kSaving = QStringLiteral("Another counter is saving the same entry…");

} // namespace

// The main thread holds an uncommitted receipt while a second thread tries to add its own. The
// watcher on the second connection records what it is told and decides whether the wait goes on.
class LedgerWaitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aWaitForTheLedgerIsToldAndCanBeStopped_data();
    void aWaitForTheLedgerIsToldAndCanBeStopped();
};

void LedgerWaitTest::aWaitForTheLedgerIsToldAndCanBeStopped_data()
{
    QTest::addColumn<bool>("keepWaiting");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("ledger");
    // Rows read type, refno, credit, balance. The waiting receipt showed No 1 but is stored as No
    // 2, with a balance of 100 + 7.5 = 107.5.
    QTest::newRow("waited for, then stored") << true << QString()
                                             << QStringList{"Receipt|1|100|100", "Receipt|2|7.5|107.5"};
    QTest::newRow("stopped by the clerk")
        << false << "Another counter is still saving the same entry: nothing was stored. Try again in a moment."
        << QStringList{"Receipt|1|100|100"};
}

void LedgerWaitTest::aWaitForTheLedgerIsToldAndCanBeStopped()
{
    QFETCH(bool, keepWaiting);
    QFETCH(QString, failure);
    QFETCH(QStringList, ledger);
    TestDb db;
    const DateFormat dates(QStringLiteral("MM/dd/yyyy"));
    // The first counter's receipt, stored but not yet committed.
    auto first = std::make_unique<Transaction>(db.store());
    addReceipt(db.store(), dates, {QStringLiteral("1"), QStringLiteral("Cash"), QStringLiteral("100"), QStringLiteral("Ram")});

    // These are written by the second thread and have no lock, so the main thread reads them only
    // after its wait for that thread has succeeded.
    QStringList told;
    qint64 firstToldMs = -1;
    QString refused;
    std::unique_ptr<QThread> second(QThread::create([&] {
        const auto store = db.connect();
        QElapsedTimer waiting;
        waiting.start();
        // The watcher gets a text while the connection waits and an empty one when the wait is
        // over. Returning false for a text gives the wait up, which reaches the caller as a
        // UserError.
        store->setWaitWatcher([&](const QString& text) {
            if (!text.isEmpty() && firstToldMs < 0)
                firstToldMs = waiting.elapsed();
            // The same text may come repeatedly during one wait; only changes are kept.
            if (told.isEmpty() || told.constLast() != text)
                told << text;
            return keepWaiting || text.isEmpty();
        });
        try {
            addReceipt(*store, dates, {QStringLiteral("1"), QStringLiteral("Bank"), QStringLiteral("7.5"), QStringLiteral("Ravi")});
        } catch (const UserError& error) {
            refused = error.text();
        }
    }));
    second->start();
    // Held for longer than a moment: the second counter must have been told by now.
    const bool endedWhileHeld = second->wait(QDeadlineTimer(keepWaiting ? 1500 : 5000));
    // A clerk who keeps waiting must still be held after 1.5 seconds; one who stops must finish
    // within 5 seconds although the first counter has not committed.
    QCOMPARE(endedWhileHeld, !keepWaiting);
    first->commit();
    first.reset();
    QVERIFY(second->wait(QDeadlineTimer(20000)));

    QCOMPARE(refused, failure);
    // Told once and cleared once, also when the wait was given up.
    QCOMPARE(told, (QStringList{kSaving, QString()}));
    // A wait shorter than this passes without any message.
    QVERIFY2(firstToldMs >= 600, qPrintable(QString::number(firstToldMs)));
    QCOMPARE(db.rows(QStringLiteral("select type, refno, credit, balance from ledger order by refno")), ledger);
    QCOMPARE(journalChainFault(db.store()), std::nullopt);
}

QTEST_GUILESS_MAIN(LedgerWaitTest)

#include "tst_ledgerwait.moc"
