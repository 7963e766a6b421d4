// A clerk's Add while another counter, a process of its own, is saving to the same shop file: the
// Add waits for it, tells the clerk after a moment, and stores the line once the other is done;
// given up at the bound or by the clerk, it stores nothing and says why.
#include "shop/fixture.h"
#include "shop/vouchers/voucherbook.h"
#include "core/errors.h"
#include "support/savingcounter.h"

#include <QElapsedTimer>
#include <QTest>
#include <memory>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kTold = QStringLiteral("Another counter is saving to the shop's file…");
const QString kStillSaving =
    QStringLiteral("Another counter is still saving to the shop's file: nothing was stored. Try again in a moment.");

// What the clerk was told while the store waited, each change once, and when it was first told.
struct Told {
    QStringList texts;
    qint64 firstAfterMs = -1;
};

// The first line of a new "C" invoice: SOAP, 2 at 12.5.
LineFields newSoapLine()
{
    LineFields line = VoucherShop::line(QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("SOAP"),
                                        QStringLiteral("2"), QStringLiteral("12.5"));
    line.newVoucher = true;
    return line;
}

// What the clerk is told when the Add of line is refused; empty when it is stored.
QString refusalOfAdd(const Store& store, const LineFields& line)
{
    try {
        postLine(store, salesBook(), line);
    } catch (const UserError& error) {
        return error.text();
    }
    return {};
}

} // namespace

class FileWaitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addWaitsForAnotherCountersSave_data();
    void addWaitsForAnotherCountersSave();
    void aReadLeftOpenIsRefusedAtOnce();
};

void FileWaitsTest::addWaitsForAnotherCountersSave_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<int>("boundMs");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("saved within a moment: waited for, untold") << 200 << 10000 << false << QStringList() << QString();
    QTest::newRow("saved after a moment: waited for, told") << 1500 << 10000 << false << QStringList{kTold, QString()}
                                                            << QString();
    // The engine's own wait gave up after five seconds with "database is locked".
    QTest::newRow("saved after more than five seconds") << 6000 << 10000 << false << QStringList{kTold, QString()}
                                                        << QString();
    QTest::newRow("still saving at the bound") << 4000 << 1500 << false << QStringList{kTold, QString()} << kStillSaving;
    QTest::newRow("the clerk cancels the wait") << 4000 << 10000 << true << QStringList{kTold, QString()}
                                                << kStillSaving;
}

void FileWaitsTest::addWaitsForAnotherCountersSave()
{
    QFETCH(int, holdMs);
    QFETCH(int, boundMs);
    QFETCH(bool, cancel);
    QFETCH(QStringList, told);
    QFETCH(QString, refusal);
    VoucherShop shop;
    Store& store = shop.db.store();
    store.setBounds(boundMs, store.lockBound());
    QElapsedTimer clock;
    Told seen;
    store.setWaitWatcher([&](const QString& text) {
        if (seen.texts.isEmpty() || seen.texts.last() != text)
            seen.texts << text;
        if (seen.firstAfterMs < 0)
            seen.firstAfterMs = clock.elapsed();
        return !cancel;
    });
    const QStringList stockBefore = shop.db.rows(QStringLiteral("select prodname, stk from stock"));
    const LineFields line = newSoapLine();

    const std::unique_ptr<QProcess> other = otherCounterSaving(shop.db.path(), holdMs);
    QVERIFY(other);
    clock.start();
    const QString refused = refusalOfAdd(store, line);
    const qint64 ended = clock.elapsed();

    QCOMPARE(refused, refusal);
    QCOMPARE(seen.texts, told);
    if (!told.isEmpty())
        QVERIFY2(seen.firstAfterMs >= 600, qPrintable(QStringLiteral("told after %1 ms").arg(seen.firstAfterMs)));
    if (cancel)
        QVERIFY2(ended - seen.firstAfterMs < 500, qPrintable(QStringLiteral("given up %1 ms after the Cancel").arg(ended - seen.firstAfterMs)));
    QVERIFY(other->waitForFinished(20000));
    QCOMPARE(other->exitCode(), 0);
    QCOMPARE(shop.db.rows(QStringLiteral("select companyname from companymaster where cmpid = 'OTH'")),
             QStringList{QStringLiteral("OTHER COUNTER")});
    if (refused.isEmpty()) {
        QCOMPARE(shop.db.rows(QStringLiteral("select invoice, prodname, qty from sales")), QStringList{"1|SOAP|2"});
        QCOMPARE(shop.db.rows(QStringLiteral("select prodname, stk from stock")), QStringList{"SOAP|8"});
        return;
    }
    // Nothing of the refused Add was stored; once the other counter is done, the same Add stores it.
    QCOMPARE(shop.db.count(QStringLiteral("sales")), 0);
    QCOMPARE(shop.db.count(QStringLiteral("salesmain")), 0);
    QCOMPARE(shop.db.rows(QStringLiteral("select prodname, stk from stock")), stockBefore);
    postLine(store, salesBook(), line);
    QCOMPARE(shop.db.rows(QStringLiteral("select invoice, prodname, qty from sales")), QStringList{"1|SOAP|2"});
}

// A read this connection left open since before another counter's write keeps the file as it was
// then: no wait would let this connection write, so the Add is refused at once, not at the bound.
void FileWaitsTest::aReadLeftOpenIsRefusedAtOnce()
{
    VoucherShop shop;
    const Store& store = shop.db.store();
    QSqlQuery leftOpen = store.query(QStringLiteral("select prodname from productmaster"));
    QVERIFY(leftOpen.next());
    shop.db.connect()->exec(QStringLiteral("insert into companymaster (companyname, cmpid) values ('LATE', 'LT')"));
    QElapsedTimer clock;
    clock.start();
    const QString refused = refusalOfAdd(store, newSoapLine());
    QCOMPARE(refused, QStringLiteral("Database error 5: database is locked"));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QStringLiteral("refused after %1 ms").arg(clock.elapsed())));
    leftOpen = QSqlQuery();
    QCOMPARE(shop.db.count(QStringLiteral("sales")), 0);
}

QTEST_GUILESS_MAIN(FileWaitsTest)
#include "tst_filewaits.moc"
