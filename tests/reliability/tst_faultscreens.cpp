/*
 * Shows a storage fault to a user of the sales screen: a line is keyed in, the file becomes
 * unwritable, and Add is clicked. The screen must report the fault in one message, store nothing
 * and keep the line. Once the fault is lifted, a second click on the same screen must post that
 * line under the same number. The full disk is prepared before the line is keyed, the other two
 * faults after it.
 */
#include "invariants.h"
#include "shop.h"

#include "screens/common/screen.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/entries.h"
#include "screens/vouchers/vouchercontrols.h"
#include "store/dberror.h"
#include "store/store.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::voucherctl;

namespace {

enum class Fault { ReadOnly, DiskFull, Locked };

void reopen(const Store& store, const QString& options)
{
    // The copy shares the store's connection, so reopening it changes how the store itself reaches
    // the file.
    QSqlDatabase db = store.database();
    db.close();
    db.setConnectOptions(options);
    QVERIFY(db.open());
}

// Posts sales lines until the disk holds no more: the shop's state when the disk fills up.
void fillDisk(const TestContext& shop)
{
    const Store& store = shop.db.store();
    store.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(store.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
    for (int serial = 0; serial < 5000; ++serial) {
        try {
            shopActions().front().run(store, shop.dates, serial);
        } catch (const DbError&) {
            // The first refusal means that a sales line finds no more room, which is the state
            // wanted.
            return;
        }
    }
    // Inside a helper this marks the test as failed but returns from the helper alone.
    QFAIL("the disk never filled");
}

struct SalesScreen {
    // Takes the first of the voucher screens as the sales screen; a change in their order would
    // break this.
    explicit SalesScreen(TestContext& shop) : screen(voucherScreens().front().make(shop.context))
    {
        screen->resize(screen->sizeHint());
        showActive(screen.get());
        screen->activate();
    }
    TextBox* box(const char* name) const { return control<TextBox>(screen.get(), QLatin1String(name)); }

    // Keys a line of bolts, found by their item code, and its quantity.
    void keyLine() const
    {
        box(kType)->setFocus();
        QTest::keyClicks(box(kType), QStringLiteral("c"));
        box(kParty)->setText(QStringLiteral("RAM & SONS"));
        box(kItemCode)->setText(QStringLiteral("B10"));
        // Return makes the screen look up the code B10, which fills in the product later expected
        // as BOLT 10MM.
        QTest::keyClick(box(kItemCode), Qt::Key_Return);
        // The amount is not keyed: 4 at 2.5 gives the 10 that the test expects in its box.
        box(kRate)->setText(QStringLiteral("2.5"));
        box(kQty)->setText(QStringLiteral("4"));
    }
    void add() const { control<QPushButton>(screen.get(), kAdd)->click(); }

    std::unique_ptr<Screen> screen;
};

} // namespace

class FaultScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void salesScreenShowsTheFaultAndPostsOnceItIsGone_data();
    void salesScreenShowsTheFaultAndPostsOnceItIsGone();
};

void FaultScreenTest::salesScreenShowsTheFaultAndPostsOnceItIsGone_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only file") << Fault::ReadOnly << "Database error 8: attempt to write a readonly database";
    QTest::newRow("disk full") << Fault::DiskFull << "Database error 13: database or disk is full";
    // The store's wait for another writer, given up at its bound.
    QTest::newRow("locked by another writer") << Fault::Locked
                                              << "Another counter is still saving to the shop's file: nothing was "
                                                 "stored. Try again in a moment.";
}

void FaultScreenTest::salesScreenShowsTheFaultAndPostsOnceItIsGone()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    TestContext shop;
    stockShop(shop.db.store(), shop.dates);
    const Store& store = shop.db.store();
    std::unique_ptr<Store> otherWriter;
    // Filling the disk posts sales lines of its own, so it comes before the snapshot and before
    // the screen picks its voucher number.
    if (fault == Fault::DiskFull)
        fillDisk(shop);
    const QStringList before = everyRow(store);
    SalesScreen sales(shop);
    sales.keyLine();
    // Kept to check that the refusal does not move the number on, and to find the posted line at
    // the end.
    const QString number = sales.box(kNumber)->text();
    if (fault == Fault::ReadOnly)
        reopen(store, QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (fault == Fault::Locked) {
        shop.db.store().setBounds(1000, shop.db.store().lockBound());
        otherWriter = std::make_unique<Store>(shop.db.path());
        // Holds the write lock until the connection is closed, while other connections can still
        // read.
        otherWriter->exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    // Empties the messages collected so far, so the next take gives just those caused by Add.
    shop.messages.take();

    sales.add();
    QCOMPARE(shop.messages.take(), QStringList{message});
    QCOMPARE(everyRow(store), before);
    // The line stays on the screen to be posted again.
    QCOMPARE(sales.box(kProduct)->text(), QStringLiteral("BOLT 10MM"));
    // Product, amount and number are still in their boxes, so the second Add needs no keying.
    QCOMPARE(sales.box(kAmount)->text(), QStringLiteral("10"));
    QCOMPARE(sales.box(kNumber)->text(), number);

    if (fault == Fault::ReadOnly)
        reopen(store, QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (fault == Fault::DiskFull)
        store.exec(QStringLiteral("PRAGMA max_page_count=1073741823"));
    // Closing the connection ends its open transaction and frees the lock; for the other faults
    // the pointer is empty and this does nothing.
    otherWriter.reset();
    sales.add();
    QCOMPARE(shop.messages.take(), QStringList{QStringLiteral("Party transcation completed")});
    // One row in the result shows that the refused attempt and the repeated one together posted
    // the line once.
    QCOMPARE(shop.db.rows(QStringLiteral("select prodname, qty, amount from sales where invoice=? and trans='C'"), {number}),
             QStringList{QStringLiteral("BOLT 10MM|4|10")});
    QCOMPARE(storedProblems(store, StockRule::MatchesLines), QStringList());
}

QTEST_MAIN(FaultScreenTest)
#include "tst_faultscreens.moc"
