// Four counters on one shop at once, each on a connection of its own, posting, cancelling and
// booking receipts as fast as they can. Afterwards the shop must hold what they did, whole.
#include "shop/vouchers/cancelling.h"
#include "shop/values/dates.h"
#include "shop/upkeep/journalcheck.h"
#include "shop/vouchers/posting.h"
#include "shop/accounts/receipts.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "shop/accounts/ledgerbalance.h"
#include "shop/vouchers/lineproduct.h"
#include "store/units.h"
#include "support/counterlines.h"
#include "support/testdb.h"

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

struct Tally {
    int actions = 0;
    int renumbered = 0;
    QStringList failures;
};

// What one counter keys: each counter's parties are its own, so that a line written into another
// counter's voucher shows.
class Counter {
public:
    Counter(const Store& store, int number, quint32 seed) : m_store(store), m_party(QStringLiteral("COUNTER%1").arg(number)), m_random(seed) {}

    void run(Tally& tally)
    {
        for (int i = 0; i < kActionsPerCounter; ++i) {
            try {
                act(tally);
            } catch (const UserError& error) {
                tally.failures << error.text();
            }
            ++tally.actions;
        }
    }

private:
    void act(Tally& tally)
    {
        const int choice = int(m_random.bounded(10));
        if (choice < 4)
            keyVoucher(salesBook(), tally);
        else if (choice < 7)
            keyVoucher(purchaseBook(), tally);
        else if (choice < 8)
            cancelOne();
        else
            bookReceipt(tally);
    }

    // A voucher of one to three lines, numbered as the screen numbers it: proposed at "C/D",
    // claimed at the first Add.
    void keyVoucher(const VoucherBook& book, Tally& tally)
    {
        const QString trans = m_random.bounded(2) ? QStringLiteral("C") : QStringLiteral("D");
        QString number = nextVoucherNumber(m_store, book, trans);
        const int lines = 1 + int(m_random.bounded(3));
        for (int l = 0; l < lines; ++l) {
            const LineFields fields = randomCounterLine(m_random, m_dates, number, trans, m_party, l == 0);
            const PostResult posted = postLine(m_store, book, fields);
            if (posted.number != number)
                ++tally.renumbered;
            number = posted.number;
        }
        m_mine.push_back({book, number, trans});
    }

    void cancelOne()
    {
        if (m_mine.empty())
            return;
        const std::size_t index = m_random.bounded(quint32(m_mine.size()));
        const VoucherKey key = m_mine.at(index);
        m_mine.erase(m_mine.begin() + qsizetype(index));
        cancelVoucher(m_store, key, m_dates);
    }

    void bookReceipt(Tally& tally)
    {
        const QString shown = QString::number(nextReceiptNumber(m_store));
        const ReceiptAdded added = addReceipt(m_store, m_dates, {shown, QStringLiteral("Cash"), QStringLiteral("7.25"), m_party});
        if (added.outcome.notices().size() > 2)
            ++tally.renumbered;
    }

    const Store& m_store;
    const QString m_party;
    const DateFormat m_dates{QStringLiteral("MM/dd/yyyy")};
    QRandomGenerator m_random;
    std::vector<VoucherKey> m_mine;
};

} // namespace

class RaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fourCountersAtOnceKeepTheShopWhole();
};

void RaceTest::fourCountersAtOnceKeepTheShopWhole()
{
    TestDb db;
    addCounterProducts(db);
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    std::vector<Tally> tallies(kCounters);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int c = 0; c < kCounters; ++c) {
        threads.emplace_back(QThread::create([&db, &tallies, c, seed] {
            // A connection belongs to the thread that opened it.
            const auto store = db.connect();
            Counter(*store, c + 1, seed + quint32(c)).run(tallies.at(std::size_t(c)));
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        QVERIFY(thread->wait(QDeadlineTimer(240000)));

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
