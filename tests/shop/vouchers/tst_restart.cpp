// Two counters posting as fast as they can while the server is restarted under them, as an
// administrator would (pg_ctl restart, fast and immediate). Both carry on without a restart of their
// own, and the shop holds exactly what each was told it stored.
#include "shop/values/dates.h"
#include "shop/vouchers/posting.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "shop/vouchers/lineproduct.h"
#include "support/counterlines.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

using namespace zelvor;
using namespace zelvor::test;

namespace {

constexpr int kMaxSeconds = 90;

// What a counter was told it stored, a line per Add: "sales|C|12|SOAP|3".
struct Tally {
    QStringList stored;
    QStringList failures;
    qint64 lastStoredAt = 0;
    int reconnections = 0;
    int runAgain = 0;
    int commitsChecked = 0;
    qint64 longestReconnectMs = 0;
};

class Counter {
public:
    Counter(const Store& store, int number, quint32 seed)
        : m_store(store), m_party(QStringLiteral("COUNTER%1").arg(number)), m_random(seed)
    {
    }

    void run(Tally& tally, const std::atomic<bool>& going, const QElapsedTimer& clock)
    {
        while (going) {
            const VoucherBook& book = m_random.bounded(5) < 3 ? salesBook() : purchaseBook();
            keyVoucher(book, tally, clock);
            tally.longestReconnectMs = std::max(tally.longestReconnectMs, m_store.lastReconnectMs());
        }
        tally.reconnections = m_store.reconnections();
        tally.runAgain = m_store.actionsRunAgain();
        tally.commitsChecked = m_store.commitsChecked();
    }

private:
    void keyVoucher(const VoucherBook& book, Tally& tally, const QElapsedTimer& clock)
    {
        const QString trans = m_random.bounded(2) ? QStringLiteral("C") : QStringLiteral("D");
        QString number;
        try {
            number = nextVoucherNumber(m_store, book, trans);
        } catch (const UserError& error) {
            tally.failures << error.text();
            return;
        }
        const int lines = 1 + int(m_random.bounded(3));
        for (int l = 0; l < lines; ++l) {
            const LineFields fields = randomCounterLine(m_random, m_dates, number, trans, m_party, l == 0);
            try {
                number = postLine(m_store, book, fields).number;
            } catch (const UserError& error) {
                // The screen keeps the line: the clerk presses Add again.
                tally.failures << error.text();
                --l;
                continue;
            }
            tally.stored << QStringLiteral("%1|%2|%3|%4|%5").arg(book.lineTable, trans, number, fields.product, fields.figures.qty.text());
            tally.lastStoredAt = clock.elapsed();
        }
    }

    const Store& m_store;
    const QString m_party;
    const DateFormat m_dates{QStringLiteral("MM/dd/yyyy")};
    QRandomGenerator m_random;
};

void restartServer(const QString& mode)
{
    QProcess restart;
    restart.start(QStringLiteral(ZELVOR_TEST_SERVER_SCRIPT),
                  {QStringLiteral("restart"), qEnvironmentVariable("ZELVOR_TEST_SERVER"), mode});
    QVERIFY(restart.waitForFinished(120000));
    QVERIFY2(restart.exitCode() == 0, restart.readAllStandardError().constData());
}

} // namespace

class RestartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countersCarryOnThroughServerRestarts();
};

void RestartTest::countersCarryOnThroughServerRestarts()
{
    TestDb db;
    // The test server does not wait for a commit to reach its journal, which an immediate restart
    // would then lose: here every commit is kept, as on a shop's server.
    db.exec(QStringLiteral("ALTER DATABASE %1 SET synchronous_commit = on").arg(db.server().database));
    addCounterProducts(db);
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    std::atomic<bool> going{true};
    QElapsedTimer clock;
    clock.start();
    Tally tallies[2];
    std::unique_ptr<QThread> threads[2];
    for (int c = 0; c < 2; ++c) {
        threads[c].reset(QThread::create([&, c] {
            const auto store = db.connect();
            Counter(*store, c + 1, seed + quint32(c)).run(tallies[c], going, clock);
        }));
        threads[c]->start();
    }
    QTest::qWait(1500);
    const qint64 fastAt = clock.elapsed();
    restartServer(QStringLiteral("fast"));
    QTest::qWait(2500);
    const qint64 immediateAt = clock.elapsed();
    restartServer(QStringLiteral("immediate"));
    const qint64 restartedAt = clock.elapsed();
    // Each counter stores lines again after the second restart, then both stop.
    QTRY_VERIFY_WITH_TIMEOUT(tallies[0].lastStoredAt > restartedAt + 1000 && tallies[1].lastStoredAt > restartedAt + 1000,
                             kMaxSeconds * 1000);
    going = false;
    for (auto& thread : threads)
        QVERIFY(thread->wait(QDeadlineTimer(kMaxSeconds * 1000)));
    qInfo("restarts at %lld ms (fast) and %lld ms (immediate), back by %lld ms", fastAt, immediateAt, restartedAt);

    QStringList stored;
    for (int c = 0; c < 2; ++c) {
        const Tally& tally = tallies[c];
        qInfo("counter %d: %lld lines stored, %lld refused, %d reconnections (longest %lld ms), %d actions run again, "
              "%d commits checked",
              c + 1, qint64(tally.stored.size()), qint64(tally.failures.size()), tally.reconnections,
              tally.longestReconnectMs, tally.runAgain, tally.commitsChecked);
        for (const QString& failure : tally.failures)
            qInfo("  told: %s", qPrintable(failure));
        // Both lost their connection at each restart and made it again themselves.
        QVERIFY(tally.reconnections >= 2);
        // Nothing was refused for the restarts: an action cut off was run again or found stored.
        QCOMPARE(tally.failures, QStringList());
        stored += tally.stored;
    }

    // Every voucher's lines are one counter's, and the lines are exactly those the counters were told
    // were stored: none doubled, none lost.
    QStringList held;
    for (const auto& [header, lines, number] : {std::tuple{"salesmain", "sales", "invoice"},
                                                std::tuple{"purchasemain", "purchase", "pono"}}) {
        QCOMPARE(db.rows(QStringLiteral("select %1, trans from %2 group by %1, trans having count(distinct party) > 1")
                             .arg(number, lines)),
                 QStringList());
        held += db.rows(QStringLiteral("select '%1', trans, %2, prodname, qty from %1").arg(lines, number));
        // Each header's total is its lines'.
        QCOMPARE(db.rows(QStringLiteral("select h.%1 from %2 h where h.netamt <> (select sum(amount) from %3 l "
                                        "where l.%1 = h.%1::text and l.trans = h.trans)")
                             .arg(number, header, lines)),
                 QStringList());
    }
    const auto normal = [](QStringList rows) {
        for (QString& row : rows)
            row.replace(QRegularExpression(QStringLiteral("\\|(\\d+)(\\.0+)?$")), QStringLiteral("|\\1"));
        rows.sort();
        return rows;
    };
    QCOMPARE(normal(held), normal(stored));
    QVERIFY(stored.size() > 20);
    // Stock is what was bought less what was sold.
    QCOMPARE(db.rows(QStringLiteral("select s.prodname from stock s where s.stk <> "
                                    "coalesce((select sum(qty) from purchase p where p.prodname = s.prodname), 0) - "
                                    "coalesce((select sum(qty) from sales l where l.prodname = s.prodname), 0)")),
             QStringList());
}

QTEST_GUILESS_MAIN(RestartTest)
#include "tst_restart.moc"
