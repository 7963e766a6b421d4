// Two counters whose actions touch the same products at once: each takes what it changes in the
// shop's one order, so that neither ever holds what the other waits for. Each action here runs
// inside a transaction of the test's own, so that a deadlock the server breaks shows as a refusal
// instead of being quietly run again.
#include "shop/fixture.h"
#include "shop/vouchers/cancelling.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherclaims.h"
#include "core/errors.h"

#include <QSemaphore>
#include <QSet>
#include <QTest>
#include <QThread>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// What two counters may both want: the products' stock and the ledger's payments.
const QSet<QString> kShared = {QStringLiteral("stock soap"), QStringLiteral("stock tea"),
                               QStringLiteral("ledger payment")};

// Holds a counter at the second shared thing it is about to take until the other counter has
// taken its first, or a moment has passed (the other waits for this one's first).
class Meeting {
public:
    Store::Observer at(int counter)
    {
        auto seen = std::make_shared<QSet<QString>>();
        return [this, counter, seen](const QString&, const QVariantList& values) {
            if (values.size() != 1 || !kShared.contains(values.first().toString()) || seen->size() >= 2)
                return;
            seen->insert(values.first().toString());
            if (seen->size() < 2)
                return;
            m_reached[counter].release();
            m_reached[1 - counter].tryAcquire(1, 2000);
        };
    }

private:
    QSemaphore m_reached[2];
};

using Action = std::function<void(const Store&, const VoucherShop&)>;

void cancelD(const Store& store, const VoucherShop& shop, const QString& number)
{
    cancelVoucher(store, VoucherKey(salesBook(), number, "D"), shop.dates);
}

} // namespace

Q_DECLARE_METATYPE(Action)

class LockOrderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void countersTouchingTheSameProductsBothFinish_data();
    void countersTouchingTheSameProductsBothFinish();
    void aLockLetGoOfIsTakenAgain_data();
    void aLockLetGoOfIsTakenAgain();
    void anAddThatWaitedForTheStockReadsItAgain();
};

void LockOrderTest::countersTouchingTheSameProductsBothFinish_data()
{
    QTest::addColumn<QStringList>("vouchers"); // "number:product,product" posted as "D" sales first
    QTest::addColumn<Action>("first");
    QTest::addColumn<Action>("second");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("stock"); // soap's and tea's: every cancelled line's came back
    QTest::newRow("two cancellations, products in opposite order")
        << QStringList{"1:SOAP,TEA", "2:TEA,SOAP"} << Action([](const Store& s, const VoucherShop& shop) { cancelD(s, shop, "1"); })
        << Action([](const Store& s, const VoucherShop& shop) { cancelD(s, shop, "2"); }) << QStringList()
        << QStringList{"10|0|10", "10|0|10"};
    QTest::newRow("an Add and a cancellation of the same product")
        << QStringList{"1:TEA"}
        << Action([](const Store& s, const VoucherShop&) {
               postLine(s, salesBook(), VoucherShop::line("2", "D", "TEA", "1", "45"));
           })
        << Action([](const Store& s, const VoucherShop& shop) { cancelD(s, shop, "1"); }) << QStringList{"2|TEA|1"}
        << QStringList{"10|NULL|10", "10|1|9"};
}

void LockOrderTest::countersTouchingTheSameProductsBothFinish()
{
    QFETCH(QStringList, vouchers);
    QFETCH(Action, first);
    QFETCH(Action, second);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, stock);
    VoucherShop shop;
    shop.db.exec(QStringLiteral("insert into stock (cmpid, pono, psrno, prodname, model, party, totqty, rate, amt, stk) "
                                "values ('TAT', '1', 1, 'TEA', 'T1', 'ACME', 10, 45, 450, 10)"));
    for (const QString& voucher : vouchers) {
        const QString number = voucher.section(QLatin1Char(':'), 0, 0);
        for (const QString& product : voucher.section(QLatin1Char(':'), 1).split(QLatin1Char(',')))
            shop.post(salesBook(), VoucherShop::line(number, "D", product, "2", "1"));
    }
    moveOn(shop.db.store(), salesBook());

    Meeting meeting;
    QString refused[2];
    const Action actions[2] = {first, second};
    std::unique_ptr<QThread> counters[2];
    for (int c = 0; c < 2; ++c) {
        counters[c].reset(QThread::create([&, c] {
            // A connection belongs to the thread that opened it.
            const auto store = shop.db.connect();
            store->setObserver(meeting.at(c));
            try {
                Transaction transaction(*store);
                actions[c](*store, shop);
                transaction.commit();
            } catch (const UserError& error) {
                refused[c] = error.text();
            }
        }));
        counters[c]->start();
    }
    for (const auto& counter : counters)
        QVERIFY(counter->wait(QDeadlineTimer(30000)));
    QCOMPARE(refused[0], QString());
    QCOMPARE(refused[1], QString());
    QCOMPARE(shop.db.rows(QStringLiteral("select invoice, prodname, qty from sales order by rowid")), lines);
    QCOMPARE((QStringList{shop.stockOf("SOAP"), shop.stockOf("TEA")}), stock);
}

void LockOrderTest::aLockLetGoOfIsTakenAgain_data()
{
    QTest::addColumn<QString>("end"); // how the first hold of the lock ended
    QTest::newRow("its savepoint rolled back") << "savepoint";
    QTest::newRow("its transaction committed") << "commit";
    QTest::newRow("its transaction rolled back") << "rollback";
}

// A lock the transaction no longer holds is not taken for held: taken again, another counter waits.
void LockOrderTest::aLockLetGoOfIsTakenAgain()
{
    QFETCH(QString, end);
    VoucherShop shop;
    const auto a = shop.db.connect();
    const auto b = shop.db.connect();
    const QString name = QStringLiteral("stock soap");
    const auto heldElsewhere = [&] {
        Transaction other(*b);
        return !b->scalar(b->dialect().lockAttempt(), {name}).toBool();
    };
    std::optional<Transaction> outer(std::in_place, *a);
    if (end == QLatin1String("savepoint")) {
        {
            Transaction inner(*a);
            a->lock(name);
            QVERIFY(heldElsewhere());
        }
        QVERIFY(!heldElsewhere());
    } else {
        a->lock(name);
        QVERIFY(heldElsewhere());
        if (end == QLatin1String("commit"))
            outer->commit();
        outer.reset();
        QVERIFY(!heldElsewhere());
        outer.emplace(*a);
    }
    a->lockInOrder({{name, {}}, {QStringLiteral("stock tea"), {}}});
    QVERIFY(heldElsewhere());
}

// The Add reads the stock with the statement that tries its locks; another counter held the
// product's stock and changed it meanwhile: the figures written are the ones read once it let go.
void LockOrderTest::anAddThatWaitedForTheStockReadsItAgain()
{
    VoucherShop shop;
    const QString before = shop.stockOf(QStringLiteral("SOAP"));
    const auto other = shop.db.connect();
    std::optional<Transaction> holding(std::in_place, *other);
    other->lock(QStringLiteral("stock SOAP"));
    other->exec(QStringLiteral("update stock set usedqty = coalesce(usedqty, 0) + 5, stk = stk - 5 where prodname = 'SOAP'"));
    QString refused;
    std::unique_ptr<QThread> counter(QThread::create([&] {
        const auto store = shop.db.connect();
        try {
            postLine(*store, salesBook(), VoucherShop::line("1", "C", "SOAP", "2", "12.5"));
        } catch (const UserError& error) {
            refused = error.text();
        }
    }));
    counter->start();
    // The Add has tried the locks and read the stock by now, and waits.
    QVERIFY(!counter->wait(QDeadlineTimer(1000)));
    holding->commit();
    holding.reset();
    QVERIFY(counter->wait(QDeadlineTimer(30000)));
    QCOMPARE(refused, QString());
    QCOMPARE(before, QStringLiteral("10|NULL|10"));
    QCOMPARE(shop.stockOf(QStringLiteral("SOAP")), QStringLiteral("10|7|3"));
}

QTEST_GUILESS_MAIN(LockOrderTest)
#include "tst_lockorder.moc"
