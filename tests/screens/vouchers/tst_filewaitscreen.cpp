// The Sales screen on a shop file while another counter, a process of its own, saves to it: the
// program's wait window shows after a moment. Answered, nothing is stored, the clerk is told and
// the line stays keyed; left alone, the Add stores the line once the other counter is done.
#include "onscreen.h"
#include "waitwindow.h"
#include "shell/serverwaits.h"
#include "support/savingcounter.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

// QTest keeps column values in QVariant, so the enum has to be known as a metatype before
// addColumn and QFETCH use it. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(zelvor::test::WaitAnswer)

class FileWaitScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addWaitsInTheWaitWindow_data();
    void addWaitsInTheWaitWindow();
};

// The other counter holds the file for holdMs. In the answered rows 4000 ms keeps it busy well
// past the answer; in the last row 2000 ms outlasts the window's delay and then lets the Add
// through.
void FileWaitScreenTest::addWaitsInTheWaitWindow_data()
{
    QTest::addColumn<WaitAnswer>("answer");
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<QStringList>("told");
    const QStringList refused{QStringLiteral("Another counter is still saving to the shop's file: nothing was stored. "
                                             "Try again in a moment.")};
    QTest::newRow("Escape") << WaitAnswer::Escape << 4000 << refused;
    QTest::newRow("Cancel clicked") << WaitAnswer::CancelClicked << 4000 << refused;
    QTest::newRow("left alone") << WaitAnswer::None << 2000 << QStringList{"Party transcation completed"};
}

void FileWaitScreenTest::addWaitsInTheWaitWindow()
{
    QFETCH(WaitAnswer, answer);
    QFETCH(int, holdMs);
    QFETCH(QStringList, told);
    OnScreen s(false);
    s.shop.db.store().setWaitWatcher(waitWindow());
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    // Started only after the line is keyed, so that the typing uses up none of holdMs.
    const std::unique_ptr<QProcess> other = otherCounterSaving(s.shop.db.path(), holdMs);
    QVERIFY(other);

    QElapsedTimer clock;
    clock.start();
    WaitWindowSeen seen;
    // Arranged before the click, because click() returns only when the wait has ended; seen is
    // filled in during it.
    answerWaitWindow(answer, clock, seen);
    s.button(kAdd)->click();
    const qint64 ended = clock.elapsed();
    QCOMPARE(seen.text, QStringLiteral("Another counter is saving to the shop's file…"));
    QVERIFY2(seen.shownAfterMs >= 600, qPrintable(QStringLiteral("shown after %1 ms").arg(seen.shownAfterMs)));
    // Left alone, the wait lasts as long as the other counter saves, so no limit applies. Answered
    // at 700 ms, say, it must be over before 1700, long before the 4000 ms hold ends.
    if (answer != WaitAnswer::None)
        QVERIFY2(ended - seen.shownAfterMs < 1000, qPrintable(QStringLiteral("over %1 ms after the answer")
                                                                   .arg(ended - seen.shownAfterMs)));
    QVERIFY(!waitWindowShown());
    QCOMPARE(s.shop.messages.take(), told);
    // The other process must be done before the second Add below, which would otherwise have to
    // wait again.
    QVERIFY(other->waitForFinished(20000));
    QCOMPARE(other->exitCode(), 0);
    if (answer == WaitAnswer::None) {
        QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 1);
        QCOMPARE(s.grid(kLines)->dataRows(), 1);
        return;
    }
    // Nothing is keyed again between these checks and the next Add, so the row it stores comes
    // from the line that was kept.
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 0);
    QCOMPARE(s.text(kProduct), QStringLiteral("SOAP"));
    QCOMPARE(s.text(kQty), QStringLiteral("2"));
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{"Party transcation completed"});
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 1);
}

QTEST_MAIN(FileWaitScreenTest)
#include "tst_filewaitscreen.moc"
