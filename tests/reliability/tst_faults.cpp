/*
 * Runs the shop's writing actions against a database that cannot be written: opened read-only, out
 * of pages, or locked by a second connection. Each test takes a snapshot of all rows, expects one
 * exact refusal and compares the rows again, so a half-stored action would show. It then lifts the
 * fault and runs the action once more with a new serial, which must change the data and leave it
 * consistent.
 */
#include "invariants.h"
#include "shop.h"

#include "store/dberror.h"
#include "store/store.h"
#include "support/testdb.h"

#include <QSqlDatabase>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// What the engine does when the file cannot be written: it opens it for reading only.
void reopen(const Store& store, const QString& options)
{
    // Copies of a QSqlDatabase share one connection, so closing this one reaches the store's own.
    // Options take effect when a connection opens, hence the close before they are set.
    QSqlDatabase db = store.database();
    db.close();
    db.setConnectOptions(options);
    QVERIFY(db.open());
}

void reopenReadOnly(const Store& store)
{
    reopen(store, QStringLiteral("QSQLITE_OPEN_READONLY"));
}

void reopenWritable(const Store& store)
{
    // Setting options replaces the earlier ones, which drops the read-only flag.
    reopen(store, QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
}

// No room for a single page more than the file has now.
void fillDisk(const Store& store)
{
    // Room left inside existing pages can still be used, so some actions may succeed before one
    // needs a new page.
    const int pages = store.scalar(QStringLiteral("PRAGMA page_count")).toInt();
    store.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(pages));
}

void freeDisk(const Store& store)
{
    store.exec(QStringLiteral("PRAGMA max_page_count=1073741823"));
}

void addActionRows()
{
    QTest::addColumn<int>("action");
    for (int i = 0; i < int(shopActions().size()); ++i)
        QTest::newRow(shopActions().at(std::size_t(i)).name) << i;
}

// Runs the action expecting the engine to refuse it; gives the refusal's text.
QString refusal(const ShopAction& action, const TestShop& shop, int serial)
{
    // Refusals arrive as UserError; other exceptions escape and fail the test. An action that goes
    // through yields a marker text that equals no expected message.
    try {
        action.run(shop.db.store(), shop.dates, serial);
    } catch (const UserError& error) {
        return error.text();
    }
    return QStringLiteral("(not refused)");
}

} // namespace

class FaultTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readOnlyFileRefusesEveryAction_data() { addActionRows(); }
    void readOnlyFileRefusesEveryAction();
    void fullDiskRefusesTheActionThatFindsNoRoom_data() { addActionRows(); }
    void fullDiskRefusesTheActionThatFindsNoRoom();
    void lockedDatabaseRefusesAtTheWaitBound_data() { addActionRows(); }
    void lockedDatabaseRefusesAtTheWaitBound();
};

void FaultTest::readOnlyFileRefusesEveryAction()
{
    QFETCH(int, action);
    const ShopAction& act = shopActions().at(std::size_t(action));
    TestShop shop;
    stockShop(shop.db.store(), shop.dates);
    const QStringList before = everyRow(shop.db.store());

    reopenReadOnly(shop.db.store());
    QCOMPARE(refusal(act, shop, 1), QStringLiteral("Database error 8: attempt to write a readonly database"));
    // Reading still works on the read-only connection, so the comparison needs no reopening.
    QCOMPARE(everyRow(shop.db.store()), before);

    reopenWritable(shop.db.store());
    act.run(shop.db.store(), shop.dates, 2);
    QVERIFY(everyRow(shop.db.store()) != before);
    QCOMPARE(storedProblems(shop.db.store(), StockRule::MatchesLines), QStringList());
}

void FaultTest::fullDiskRefusesTheActionThatFindsNoRoom()
{
    QFETCH(int, action);
    const ShopAction& act = shopActions().at(std::size_t(action));
    if (!act.addsRows)
        QSKIP("changes rows in place and needs no room");
    TestShop shop;
    stockShop(shop.db.store(), shop.dates);
    fillDisk(shop.db.store());

    // The shop goes on working until the action that needs one page more.
    int serial = 0;
    QStringList before;
    QString refused;
    while (refused.isEmpty() && serial < 5000) {
        // Taken anew before each attempt, since the earlier ones did store rows; after the loop it
        // holds the state just before the refused action.
        before = everyRow(shop.db.store());
        try {
            act.run(shop.db.store(), shop.dates, ++serial);
        } catch (const DbError& error) {
            refused = error.text();
        }
    }
    // Also fails if 5000 actions pass without a refusal, as the text is then still empty.
    QCOMPARE(refused, QStringLiteral("Database error 13: database or disk is full"));
    // The serial is raised before the action runs, so a refusal of the very first one leaves it at
    // 1.
    QVERIFY2(serial > 1, "the first action already found no room");
    QCOMPARE(everyRow(shop.db.store()), before);
    QCOMPARE(storedProblems(shop.db.store(), StockRule::MatchesLines), QStringList());

    freeDisk(shop.db.store());
    act.run(shop.db.store(), shop.dates, ++serial);
    QVERIFY(everyRow(shop.db.store()) != before);
    QCOMPARE(storedProblems(shop.db.store(), StockRule::MatchesLines), QStringList());
}

void FaultTest::lockedDatabaseRefusesAtTheWaitBound()
{
    QFETCH(int, action);
    const ShopAction& act = shopActions().at(std::size_t(action));
    TestShop shop;
    stockShop(shop.db.store(), shop.dates);
    const QStringList before = everyRow(shop.db.store());

    // The store waits for a writer up to its lock bound; a short bound makes the same refusal.
    shop.db.store().setBounds(50, shop.db.store().lockBound());
    {
        const Store otherWriter(shop.db.path());
        // Takes the write lock at once without changing a row, so the action meets a writer that
        // is busy.
        otherWriter.exec(QStringLiteral("BEGIN IMMEDIATE"));
        QCOMPARE(refusal(act, shop, 1), QStringLiteral("Another counter is still saving to the shop's file: nothing "
                                                       "was stored. Try again in a moment."));
        // Frees the lock; the action below would otherwise be refused again.
        otherWriter.exec(QStringLiteral("ROLLBACK"));
    }
    QCOMPARE(everyRow(shop.db.store()), before);

    act.run(shop.db.store(), shop.dates, 2);
    QVERIFY(everyRow(shop.db.store()) != before);
    QCOMPARE(storedProblems(shop.db.store(), StockRule::MatchesLines), QStringList());
}

// No widgets are used here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(FaultTest)
#include "tst_faults.moc"
