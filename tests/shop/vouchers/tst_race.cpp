// Four counters on one shop at once, each on a connection of its own (in a thread of the test, or
// on the file also in a process of its own), posting, cancelling and booking receipts as fast as
// they can. Afterwards the shop must hold what they did, whole.
#include "shop/upkeep/journalcheck.h"
#include "shop/accounts/ledgerbalance.h"
#include "store/units.h"
#include "support/counterlines.h"
#include "support/racingcounter.h"
#include "support/testdb.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <cmath>
#include <memory>
#include <vector>

using namespace zelvor;
using namespace zelvor::test;

namespace {

constexpr int kCounters = 4;
constexpr int kActionsPerCounter = 200;

// Each counter on a connection of its own, in a thread of this test.
std::vector<Tally> countersInThreads(const TestDb& db, quint32 seed)
{
    std::vector<Tally> tallies(kCounters);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int c = 0; c < kCounters; ++c) {
        threads.emplace_back(QThread::create([&db, &tallies, c, seed] {
            // A connection belongs to the thread that opened it.
            const auto store = db.connect();
            tallies.at(std::size_t(c)) = runCounter(*store, c + 1, seed + quint32(c), kActionsPerCounter);
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads) {
        if (!thread->wait(QDeadlineTimer(240000)))
            qFatal("a counter did not finish in four minutes");
    }
    return tallies;
}

// What a counter's process printed, line by line.
Tally tallyOf(QProcess& counter)
{
    Tally tally;
    if (!counter.waitForFinished(240000) || counter.exitCode() != 0)
        tally.failures << QStringLiteral("the counter's process ended with %1: %2")
                              .arg(counter.exitCode())
                              .arg(QString::fromUtf8(counter.readAllStandardError()));
    for (const QByteArray& line : counter.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(QLatin1String("actions ")))
            tally.actions = text.mid(8).toInt();
        else if (text.startsWith(QLatin1String("renumbered ")))
            tally.renumbered = text.mid(11).toInt();
        else if (text.startsWith(QLatin1String("failure ")))
            tally.failures << text.mid(8);
    }
    return tally;
}

// Each counter a process of its own, as a shop's counters are: the file's locks between processes
// are the system's, not those the engine keeps between the connections of one process.
std::vector<Tally> countersInProcesses(const TestDb& db, quint32 seed)
{
    std::vector<std::unique_ptr<QProcess>> counters;
    for (int c = 0; c < kCounters; ++c) {
        counters.push_back(std::make_unique<QProcess>());
        counters.back()->start(QStringLiteral(ZELVOR_RACING_COUNTER),
                               {db.path(), QString::number(c + 1), QString::number(seed + quint32(c)),
                                QString::number(kActionsPerCounter)});
    }
    std::vector<Tally> tallies;
    for (const auto& counter : counters)
        tallies.push_back(tallyOf(*counter));
    return tallies;
}

} // namespace

class RaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fourCountersAtOnceKeepTheShopWhole_data();
    void fourCountersAtOnceKeepTheShopWhole();
};

void RaceTest::fourCountersAtOnceKeepTheShopWhole_data()
{
    QTest::addColumn<bool>("processes");
    QTest::newRow("threads, a connection each") << false;
    // A server's counters are its connections, whichever process holds them.
    if (testEngine() == Engine::SQLite)
        QTest::newRow("processes of their own") << true;
}

void RaceTest::fourCountersAtOnceKeepTheShopWhole()
{
    QFETCH(bool, processes);
    TestDb db;
    addCounterProducts(db);
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    const std::vector<Tally> tallies = processes ? countersInProcesses(db, seed) : countersInThreads(db, seed);

    int renumbered = 0;
    for (const Tally& tally : tallies) {
        QCOMPARE(tally.actions, kActionsPerCounter);
        QVERIFY2(tally.failures.isEmpty(), qPrintable(tally.failures.join(QLatin1Char('\n'))));
        renumbered += tally.renumbered;
    }
    qInfo("%d numbers taken by another counter moved on", renumbered);

    for (const auto& [header, lines, number] : {std::tuple{"salesmain", "sales", "invoice"},
                                                std::tuple{"purchasemain", "purchase", "pono"}}) {
        const QString h = QLatin1String(header), l = QLatin1String(lines), n = QLatin1String(number);
        // Every voucher's lines are one counter's, the counter of its header.
        QCOMPARE(db.rows(QStringLiteral("select %1, trans from %2 group by %1, trans having count(distinct party) > 1").arg(n, l)),
                 QStringList());
        QCOMPARE(db.rows(QStringLiteral("select l.%1 from %2 l join %3 h on l.%1 = cast(h.%1 as text) and l.trans = h.trans"
                                        " where l.party <> h.party").arg(n, l, h)),
                 QStringList());
        // Numbers are unique per type; every header has lines and the total of its lines.
        QCOMPARE(db.rows(QStringLiteral("select trans, %1 from %2 group by trans, %1 having count(*) > 1").arg(n, h)), QStringList());
        QCOMPARE(db.rows(QStringLiteral("select h.%1 from %2 h where abs(h.netamt - coalesce((select sum(amount) from %3 l"
                                        " where l.%1 = cast(h.%1 as text) and l.trans = h.trans), -1)) > 0.001").arg(n, h, l)),
                 QStringList());
        QCOMPARE(db.rows(QStringLiteral("select %1 from %2 l where not exists (select 1 from %3 h where cast(h.%1 as text) = l.%1"
                                        " and h.trans = l.trans)").arg(n, l, h)),
                 QStringList());
    }
    // Stock is what was bought less what was sold, for every product, in one row each.
    QCOMPARE(db.rows(QStringLiteral("select prodname from stock group by prodname having count(*) > 1")), QStringList());
    QCOMPARE(db.rows(QStringLiteral("select s.prodname, s.stk, coalesce((select sum(qty) from purchase p where p.prodname = s.prodname), 0)"
                                    " - coalesce((select sum(qty) from sales l where l.prodname = s.prodname), 0) from stock s"
                                    " where abs(s.stk - (coalesce((select sum(qty) from purchase p where p.prodname = s.prodname), 0)"
                                    " - coalesce((select sum(qty) from sales l where l.prodname = s.prodname), 0))) > 0.001")),
             QStringList());
    // Ledger numbers are unique per kind, and the running balance is the difference of the totals.
    QCOMPARE(db.rows(QStringLiteral("select type, refno from ledger group by type, refno having count(*) > 1")), QStringList());
    const qint64 receipts =
        db.store().scalar(QStringLiteral("select %1 from ledger where type = 'receipt'").arg(unitsSum(QStringLiteral("credit")))).toLongLong();
    const qint64 payments =
        db.store().scalar(QStringLiteral("select %1 from ledger where type = 'payment'").arg(unitsSum(QStringLiteral("debit")))).toLongLong();
    QCOMPARE(ledgerBalance(db.store()).units(), std::abs(receipts - payments));
    // A cancelled "D" sale's payments were reversed: what the ledger charges is what the D sales still hold.
    const qint64 dSales =
        db.store().scalar(QStringLiteral("select coalesce(%1, 0) from sales where trans = 'D'").arg(unitsSum(QStringLiteral("amount")))).toLongLong();
    QCOMPARE(payments, dSales);
    QVERIFY(db.count(QStringLiteral("salesmain")) > 0 && db.count(QStringLiteral("purchasemain")) > 0);
    // The counters' journal rows form one unbroken chain, and every voucher is as it last says.
    QCOMPARE(journalFault(db.store()), std::nullopt);
}

QTEST_GUILESS_MAIN(RaceTest)
#include "tst_race.moc"
