// The Sales screen at one counter while another counter works on the same server: what the clerk
// sees when the other counter has the voucher open, or changed it since this screen showed it.
#include "onscreen.h"
#include "waitwindow.h"
#include "shell/serverwaits.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <utility>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

class CountersScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recallOfAnotherCountersInvoiceChangesNothing();
    void addToAnInvoiceChangedElsewhereShowsItAsStored();
    void cancelledWaitStoresNothingAndKeepsTheLine_data();
    void cancelledWaitStoresNothingAndKeepsTheLine();
};

namespace {

// The throwaway server stopped or started again as its administrator would.
void serverDoes(const QString& action)
{
    QProcess run;
    run.start(QStringLiteral(ZELVOR_TEST_SERVER_SCRIPT), {action, qEnvironmentVariable("ZELVOR_TEST_SERVER")});
    QVERIFY(run.waitForFinished(120000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
}

// The server stopped for as long as it lives, and started again even when the test fails meanwhile.
class ServerStopped {
public:
    ServerStopped() { serverDoes(QStringLiteral("halt")); }
    ~ServerStopped() { resume(); }
    ServerStopped(const ServerStopped&) = delete;
    ServerStopped& operator=(const ServerStopped&) = delete;
    void resume()
    {
        if (std::exchange(m_stopped, false))
            serverDoes(QStringLiteral("resume"));
    }

private:
    bool m_stopped = true;
};

} // namespace

void CountersScreenTest::recallOfAnotherCountersInvoiceChangesNothing()
{
    OnScreen s(false);
    const auto other = s.shop.db.connect();
    LineFields line = VoucherShop::line("1", "C", "TEA", "1", "45");
    line.newVoucher = true;
    postLine(*other, salesBook(), line);
    s.type(kType, QStringLiteral("c"));
    s.recall(QStringLiteral("1"));
    QCOMPARE(s.shop.messages.take(), QStringList{"Invoice 1 is open at another counter"});
    QCOMPARE(s.grid(kLines)->dataRows(), 1);
    QVERIFY(!s.enabled(kCancel));
    QVERIFY(!s.enabled(kEndInventory));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{"Invoice 1 is open at another counter: nothing was changed."});
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 1);
}

// The screen's connection is cut while it shows invoice 1 (its claim ends with it); the other
// counter adds a line there. The screen's next Add is refused, shows the invoice as stored and
// keeps the line typed; Add then stores it.
void CountersScreenTest::addToAnInvoiceChangedElsewhereShowsItAsStored()
{
    OnScreen s(false);
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    s.button(kAdd)->click();
    s.shop.messages.take();
    const auto other = s.shop.db.connect();
    const QString pid = s.shop.db.store().scalar(QStringLiteral("select pg_backend_pid()")).toString();
    other->exec(QStringLiteral("select pg_terminate_backend(?::int)"), {pid});
    const VoucherKey invoice(salesBook(), "1", "C");
    QTRY_VERIFY_WITH_TIMEOUT(!recallVoucher(*other, invoice).openElsewhere, 5000);
    postLine(*other, salesBook(), VoucherShop::line("1", "C", "TEA", "1", "45"));
    moveOn(*other, salesBook());

    s.keyLine(QStringLiteral("so"), QStringLiteral("3"));
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{"Invoice 1 was changed at another counter since this screen showed it: "
                                                 "nothing was stored. The screen now shows it as it is stored."});
    QCOMPARE(s.grid(kLines)->dataRows(), 2);
    QCOMPARE(s.grid(kLines)->text(2, 0), QStringLiteral("TEA"));
    QCOMPARE(s.text(kTotal), QStringLiteral("70"));
    QCOMPARE(s.text(kQty), QStringLiteral("3"));
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 2);
    s.button(kAdd)->click();
    s.shop.messages.take();
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 3);
    QCOMPARE(s.text(kTotal), QStringLiteral("107.5"));
}

void CountersScreenTest::cancelledWaitStoresNothingAndKeepsTheLine_data()
{
    QTest::addColumn<QString>("waitFor");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("told");
    const QString saving = QStringLiteral("Another counter is still saving a new invoice: nothing was stored. Try again "
                                          "in a moment.");
    QTest::newRow("another counter, Escape") << "counter" << true << "Another counter is saving a new invoice…" << saving;
    QTest::newRow("another counter, Cancel clicked") << "counter" << false << "Another counter is saving a new invoice…"
                                                     << saving;
    QTest::newRow("server stopped, Escape") << "server" << true << "Reconnecting to the server…" << "cannot be reached";
    QTest::newRow("server stopped, Cancel clicked") << "server" << false << "Reconnecting to the server…"
                                                    << "cannot be reached";
}

// The Add waits for another counter's new invoice, or for a stopped server; the clerk cancels the
// wait window. Nothing is stored, the clerk is told, the line stays keyed, and once the wait is
// over the same Add stores it.
void CountersScreenTest::cancelledWaitStoresNothingAndKeepsTheLine()
{
    QFETCH(QString, waitFor);
    QFETCH(bool, byKey);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    OnScreen s(false);
    s.shop.db.store().setWaitWatcher(waitWindow());
    const auto other = s.shop.db.connect();
    std::optional<Transaction> saving;
    std::optional<ServerStopped> stopped;
    s.type(kType, QStringLiteral("c"));
    s.keyLine(QStringLiteral("so"), QStringLiteral("2"));
    if (waitFor == QLatin1String("counter")) {
        saving.emplace(*other);
        other->lock(QStringLiteral("salesmain C"));
    } else {
        stopped.emplace();
    }

    QElapsedTimer clock;
    clock.start();
    WaitWindowSeen seen;
    answerWaitWindow(byKey ? WaitAnswer::Escape : WaitAnswer::CancelClicked, clock, seen);
    s.button(kAdd)->click();
    const qint64 ended = clock.elapsed();
    QCOMPARE(seen.text, shown);
    // Untold for a moment, so that a short wait does not flicker; over soon after the answer.
    QVERIFY2(seen.shownAfterMs >= 600 && ended - seen.shownAfterMs < 2000,
             qPrintable(QStringLiteral("shown after %1 ms, over after %2 ms").arg(seen.shownAfterMs).arg(ended)));
    const QStringList messages = s.shop.messages.take();
    QVERIFY2(messages.size() == 1 && messages.first().contains(told), qPrintable(messages.join(QLatin1Char('|'))));
    QCOMPARE(s.text(kProduct), QStringLiteral("SOAP"));
    QCOMPARE(s.text(kQty), QStringLiteral("2"));

    saving.reset();
    if (stopped)
        stopped->resume();
    QCOMPARE(other->scalar(QStringLiteral("select count(*) from sales")).toInt(), 0);
    s.button(kAdd)->click();
    QCOMPARE(s.shop.messages.take(), QStringList{"Party transcation completed"});
    QCOMPARE(s.shop.db.count(QStringLiteral("sales")), 1);
    QCOMPARE(s.grid(kLines)->dataRows(), 1);
}

QTEST_MAIN(CountersScreenTest)
#include "tst_countersscreen.moc"
