#include "store/backup.h"
#include "store/database.h"
#include "store/datekeys.h"
#include "store/errors.h"
#include "store/ledger.h"
#include "store/schema.h"
#include "support/faults.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <sys/stat.h>

using namespace zelvor;
using zelvor::test::TestDb;

class StoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseHasEveryTable();
    void newDatabaseIsOwnerOnly();
    void newDatabaseUsesWriteAheadJournal();
    void textColumnsIgnoreCase_data();
    void textColumnsIgnoreCase();
    void prefixSearchUsesTheIndex();
    void numberColumnsRefuseText();
    void emptyTextIsStoredAsEmptyText();
    void failedStatementCarriesNumberAndStatement();
    void failingStatementRollsBackTheWholeAction();
    void innerTransactionIsASavepointOfTheOuter();
    void committedActionStays();
    void openRefusesAFileThatIsNotADatabase();
    void openReportsMissingTables();
    void openKeepsExistingRows();
    void ledgerBalance_data();
    void ledgerBalance();
    void ledgerNumbersPerKind();
    void ledgerTotalsFollowChangesAndDeletes();
    void olderSchemaIsUpgradedAfterABackup();
    void newerSchemaIsRefused();
    void upgradedLedgerFindsAnAccountsReceiptsByIndex();
    void upgradedRowsGetTheKeysOfTheirDates();
    void backupRestoresEveryRow();
    void backupIsOwnerOnlyAndNamedOnlyWhenComplete();
    void failedBackupLeavesNothingBehind();
    void backupsKeep_data();
    void backupsKeep();
    void dailyBackupsAreThinnedOut();
};

void StoreTest::newDatabaseHasEveryTable()
{
    TestDb db;
    QVERIFY(schemaProblems(db.store()).isEmpty());
    QCOMPARE(db.rows(QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type='table' ORDER BY name)")),
             QStringList{QStringLiteral("companymaster ledger ledgertotals productmaster purchase purchasemain receipt sales "
                                        "salesmain stock suppliermaster")});
    QCOMPARE(db.store().scalar(QStringLiteral("PRAGMA user_version")).toInt(), schemaVersion());
}

void StoreTest::newDatabaseIsOwnerOnly()
{
    TestDb db;
    QCOMPARE(QFile::permissions(db.path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

void StoreTest::newDatabaseUsesWriteAheadJournal()
{
    TestDb db;
    QCOMPARE(db.rows(QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
    QCOMPARE(db.rows(QStringLiteral("PRAGMA synchronous")), QStringList{QStringLiteral("2")});
}

void StoreTest::textColumnsIgnoreCase_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("found");
    QTest::newRow("equality, other case") << "SELECT count(*) FROM productmaster WHERE prodname = ?" << "soap bar" << 1;
    QTest::newRow("prefix, other case") << "SELECT count(*) FROM productmaster WHERE prodname LIKE ?" << "so%" << 2;
    QTest::newRow("prefix, no match") << "SELECT count(*) FROM productmaster WHERE prodname LIKE ?" << "x%" << 0;
    QTest::newRow("underscore keeps its meaning") << "SELECT count(*) FROM productmaster WHERE prodname LIKE ?" << "S_AP%" << 1;
    QTest::newRow("ledger type by lower case") << "SELECT count(*) FROM ledger WHERE type = ?" << "receipt" << 1;
}

void StoreTest::textColumnsIgnoreCase()
{
    QFETCH(QString, sql);
    QFETCH(QString, value);
    QFETCH(int, found);
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO productmaster (prodname, psrno) VALUES ('SOAP BAR', 1), ('SODA', 2), ('TEA', 3)"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, type, credit) VALUES (1, 'Receipt', 5)"));
    QCOMPARE(db.store().scalar(sql, {value}).toInt(), found);
}

void StoreTest::prefixSearchUsesTheIndex()
{
    TestDb db;
    const QStringList plan = db.rows(QStringLiteral("EXPLAIN QUERY PLAN SELECT prodname FROM productmaster WHERE prodname LIKE ?"),
                                     {QStringLiteral("SO%")});
    QVERIFY2(plan.join(QLatin1Char('\n')).contains(QLatin1String("productmaster_name")), qPrintable(plan.join(QLatin1Char('\n'))));
}

void StoreTest::numberColumnsRefuseText()
{
    TestDb db;
    QVERIFY_THROWS_EXCEPTION(DbError, db.store().exec(QStringLiteral("INSERT INTO sales (qty) VALUES (?)"), {QStringLiteral("abc")}));
    db.store().exec(QStringLiteral("INSERT INTO sales (qty) VALUES (?)"), {QStringLiteral("2.5")});
    QCOMPARE(db.rows(QStringLiteral("SELECT qty, typeof(qty) FROM sales")), QStringList{QStringLiteral("2.5|real")});
}

void StoreTest::emptyTextIsStoredAsEmptyText()
{
    TestDb db;
    db.store().exec(QStringLiteral("INSERT INTO productmaster (prodname, model, shortname, psrno) VALUES (?, ?, ?, ?)"),
                    {QStringLiteral("SOAP"), QString(), QStringLiteral(""), QVariant()});
    QCOMPARE(db.rows(QStringLiteral("SELECT prodname, quote(model), quote(shortname), quote(psrno) FROM productmaster")),
             QStringList{QStringLiteral("SOAP|''|''|NULL")});
    // So two empty item codes are equal, as the product master's check needs.
    QCOMPARE(db.store().scalar(QStringLiteral("SELECT count(*) FROM productmaster WHERE model = ?"), {QString()}).toInt(), 1);
}

void StoreTest::failedStatementCarriesNumberAndStatement()
{
    TestDb db;
    const QString sql = QStringLiteral("INSERT INTO nosuchtable VALUES (1)");
    try {
        db.store().exec(sql);
        QFAIL("the statement should have failed");
    } catch (const DbError& error) {
        QCOMPARE(error.number(), QStringLiteral("1"));
        QVERIFY2(error.message().contains(QLatin1String("no such table")), qPrintable(error.message()));
        QCOMPARE(error.statement(), sql);
        QVERIFY(error.text().startsWith(QLatin1String("Database error 1: ")));
    }
}

void StoreTest::failingStatementRollsBackTheWholeAction()
{
    TestDb db;
    db.failInserts(QStringLiteral("ledger"));
    try {
        Transaction transaction(db.store());
        db.store().exec(QStringLiteral("INSERT INTO sales (invoice, qty) VALUES ('1', 2)"));
        db.store().exec(QStringLiteral("INSERT INTO ledger (refno, debit) VALUES (1, 20)"));
        transaction.commit();
        QFAIL("the ledger insert should have failed");
    } catch (const DbError& error) {
        QVERIFY(error.message().contains(QLatin1String("injected failure")));
    }
    QCOMPARE(db.count(QStringLiteral("sales")), 0);
    // The connection is usable again after the rollback.
    db.exec(QStringLiteral("INSERT INTO sales (invoice) VALUES ('2')"));
    QCOMPARE(db.count(QStringLiteral("sales")), 1);
}

void StoreTest::innerTransactionIsASavepointOfTheOuter()
{
    TestDb db;
    const QString insert = QStringLiteral("INSERT INTO sales (invoice) VALUES (?)");
    {
        Transaction outer(db.store());
        db.store().exec(insert, {QStringLiteral("1")});
        {
            Transaction refused(db.store());
            db.store().exec(insert, {QStringLiteral("2")});
        } // rolled back: the outer keeps its own row
        {
            Transaction kept(db.store());
            db.store().exec(insert, {QStringLiteral("3")});
            kept.commit();
        }
        QCOMPARE(db.rows(QStringLiteral("SELECT invoice FROM sales ORDER BY invoice")), (QStringList{"1", "3"}));
    } // the outer rolls back all, the inner's committed row with it
    QCOMPARE(db.count(QStringLiteral("sales")), 0);
    {
        Transaction outer(db.store());
        {
            Transaction inner(db.store());
            db.store().exec(insert, {QStringLiteral("4")});
            inner.commit();
        }
        outer.commit();
    }
    Store second(db.path());
    QCOMPARE(second.scalar(QStringLiteral("SELECT invoice FROM sales")).toString(), QStringLiteral("4"));
}

void StoreTest::committedActionStays()
{
    TestDb db;
    {
        Transaction transaction(db.store());
        db.store().exec(QStringLiteral("INSERT INTO sales (invoice) VALUES (?)"), {QStringLiteral("7")});
        transaction.commit();
    }
    Store second(db.path());
    QCOMPARE(second.scalar(QStringLiteral("SELECT invoice FROM sales")).toString(), QStringLiteral("7"));
}

void StoreTest::openRefusesAFileThatIsNotADatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    try {
        openDatabase(path, dir.filePath(QStringLiteral("backups")));
        QFAIL("a text file should not open as a database");
    } catch (const UnusableDatabase& error) {
        QCOMPARE(error.path(), path);
        QCOMPARE(error.text(), QStringLiteral("The database file %1 is damaged: file is not a database.").arg(path));
    }
    QCOMPARE(test::fileBytes(path), QByteArray(4096, 'x'));
}

// Some other program's database: refused before anything, its journal mode included, is changed.
void StoreTest::openReportsMissingTables()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    {
        Store other(path);
        other.exec(QStringLiteral("CREATE TABLE sales (invoice TEXT)"));
    }
    const QByteArray before = test::fileBytes(path);
    try {
        openDatabase(path, dir.filePath(QStringLiteral("backups")));
        QFAIL("a database without the shop's tables should be refused");
    } catch (const UnusableDatabase& error) {
        QCOMPARE(error.path(), path);
        QVERIFY2(error.text().contains(QLatin1String("table salesmain is missing")), qPrintable(error.text()));
        QVERIFY2(error.text().contains(QLatin1String("table sales has no column qty")), qPrintable(error.text()));
    }
    QCOMPARE(test::fileBytes(path), before);
    QCOMPARE(Store(path).scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
}

void StoreTest::openKeepsExistingRows()
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'RAM')"));
    auto reopened = openDatabase(db.path(), db.folder());
    QCOMPARE(reopened->scalar(QStringLiteral("SELECT suppname FROM suppliermaster")).toString(), QStringLiteral("RAM"));
}

void StoreTest::ledgerBalance_data()
{
    QTest::addColumn<double>("receipts");
    QTest::addColumn<double>("payments");
    QTest::addColumn<double>("balance");
    QTest::newRow("payments above receipts") << 500.0 << 800.0 << 300.0;
    QTest::newRow("receipts above payments") << 800.0 << 500.0 << 300.0;
    QTest::newRow("equal") << 650.5 << 650.5 << 0.0;
    QTest::newRow("no receipts") << 0.0 << 120.25 << 120.25;
    QTest::newRow("beyond single precision") << 12345678.91 << 0.0 << 12345678.91;
}

void StoreTest::ledgerBalance()
{
    QFETCH(double, receipts);
    QFETCH(double, payments);
    QFETCH(double, balance);
    TestDb db;
    // Split over two rows each and several accounts: the balance is the whole ledger's.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, credit, type) VALUES (1, 'A', ?, 'Receipt'), (2, 'B', ?, 'Receipt')"),
            {receipts / 2, receipts / 2});
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, debit, type) VALUES (1, 'C', ?, 'payment'), (2, 'A', ?, 'payment')"),
            {payments / 2, payments / 2});
    QCOMPARE(zelvor::ledgerBalance(db.store()), balance);
}

void StoreTest::ledgerNumbersPerKind()
{
    TestDb db;
    QCOMPARE(nextLedgerRefno(db.store(), QStringLiteral("receipt")), 1);
    db.exec(QStringLiteral("INSERT INTO ledger (refno, type) VALUES (40000, 'payment'), (3, 'Receipt')"));
    QCOMPARE(nextLedgerRefno(db.store(), QStringLiteral("payment")), 40001);
    QCOMPARE(nextLedgerRefno(db.store(), QStringLiteral("receipt")), 4);
}

void StoreTest::ledgerTotalsFollowChangesAndDeletes()
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO ledger (refno, credit, type) VALUES (1, 500, 'Receipt'), (2, 100, 'Receipt')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (1, 800, 'payment')"));
    QCOMPARE(zelvor::ledgerBalance(db.store()), 200.0);
    db.exec(QStringLiteral("UPDATE ledger SET credit = 300 WHERE refno = 2 AND type = 'receipt'"));
    QCOMPARE(zelvor::ledgerBalance(db.store()), 0.0);
    db.exec(QStringLiteral("DELETE FROM ledger WHERE type = 'payment'"));
    QCOMPARE(zelvor::ledgerBalance(db.store()), 800.0);
    // A row of neither kind counts in neither total.
    db.exec(QStringLiteral("INSERT INTO ledger (refno, credit, debit, type) VALUES (9, 50, 50, 'journal')"));
    QCOMPARE(zelvor::ledgerBalance(db.store()), 800.0);
}

void StoreTest::olderSchemaIsUpgradedAfterABackup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    {
        auto store = std::make_unique<Store>(path);
        createSchema(*store, 1);
        store->exec(QStringLiteral("INSERT INTO ledger (refno, credit, type) VALUES (1, 800, 'Receipt')"));
        store->exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (1, 500, 'payment')"));
    }
    const QString backups = dir.filePath(QStringLiteral("backups"));
    auto store = openDatabase(path, backups);
    QCOMPARE(store->scalar(QStringLiteral("PRAGMA user_version")).toInt(), schemaVersion());
    QCOMPARE(zelvor::ledgerBalance(*store), 300.0);
    store->exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (2, 100, 'payment')"));
    QCOMPARE(zelvor::ledgerBalance(*store), 200.0);
    const QStringList copies = QDir(backups).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    Store copy(QDir(backups).filePath(copies.first()));
    QCOMPARE(copy.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM ledger")).toInt(), 2);
}

void StoreTest::upgradedRowsGetTheKeysOfTheirDates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    {
        Store store(path);
        createSchema(store, 2);
        store.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, trans) VALUES (1, '18/12/2026', 'C')"));
        store.exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, trans) VALUES (2, 'yesterday', 'C')"));
        store.exec(QStringLiteral("INSERT INTO purchasemain (pono, dat, trans) VALUES (1, '01/02/2025', 'C')"));
        store.exec(QStringLiteral("INSERT INTO ledger (refno, dat, type) VALUES (1, '31/01/2025', 'payment')"));
        store.exec(QStringLiteral("INSERT INTO ledger (refno, type) VALUES (2, 'payment')"));
    }
    auto store = openDatabase(path, dir.filePath(QStringLiteral("backups")));
    // The key of a text in the dd/MM/yyyy pattern, as the program's date pattern reads it.
    const auto keyOf = [](const QString& text) {
        const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
        return date.isValid() ? QVariant(date.year() * 10000 + date.month() * 100 + date.day()) : QVariant();
    };
    fillDateKeys(*store, keyOf);
    const auto keys = [&store](const char* sql) {
        QStringList texts;
        QSqlQuery rows = store->query(QLatin1String(sql));
        while (rows.next())
            texts << (rows.value(0).isNull() ? QStringLiteral("NULL") : rows.value(0).toString());
        return texts;
    };
    QCOMPARE(keys("SELECT datkey FROM salesmain ORDER BY invoice"), (QStringList{"20261218", "NULL"}));
    QCOMPARE(keys("SELECT datkey FROM purchasemain"), QStringList{"20250201"});
    QCOMPARE(keys("SELECT datkey FROM ledger ORDER BY refno"), (QStringList{"20250131", "NULL"}));
    // A period is found by the key's index.
    // A period, and the rows still without a key (looked for at every start), are found by an index.
    for (const char* sql : {"EXPLAIN QUERY PLAN SELECT invoice FROM salesmain WHERE datkey BETWEEN 1 AND 2",
                            "EXPLAIN QUERY PLAN SELECT rowid, dat FROM salesmain WHERE datkey IS NULL AND dat IS NOT NULL",
                            "EXPLAIN QUERY PLAN SELECT rowid, dat FROM purchasemain WHERE datkey IS NULL AND dat IS NOT NULL",
                            "EXPLAIN QUERY PLAN SELECT rowid, dat FROM ledger WHERE datkey IS NULL AND dat IS NOT NULL"}) {
        QSqlQuery plan = store->query(QLatin1String(sql));
        QVERIFY(plan.next());
        QVERIFY2(plan.value(QStringLiteral("detail")).toString().contains(QLatin1String("USING INDEX")),
                 qPrintable(plan.value(QStringLiteral("detail")).toString()));
    }
}

void StoreTest::upgradedLedgerFindsAnAccountsReceiptsByIndex()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    {
        Store store(path);
        createSchema(store, 3);
        store.exec(QStringLiteral("INSERT INTO ledger (refno, credit, accnm, type) VALUES (1, 80, 'RAM', 'Receipt')"));
        store.exec(QStringLiteral("INSERT INTO receipt (refno, amt, accnm) VALUES (1, 80, 'RAM')"));
    }
    auto store = openDatabase(path, dir.filePath(QStringLiteral("backups")));
    for (const char* sql : {"EXPLAIN QUERY PLAN SELECT refno, credit FROM ledger WHERE accnm = ? AND type = 'receipt'",
                            "EXPLAIN QUERY PLAN SELECT refno, amt FROM receipt WHERE accnm = ?"}) {
        QSqlQuery plan = store->query(QLatin1String(sql), {QStringLiteral("ram")});
        QVERIFY(plan.next());
        const QString detail = plan.value(QStringLiteral("detail")).toString();
        QVERIFY2(detail.startsWith(QLatin1String("SEARCH")) && detail.contains(QLatin1String("(accnm=?")),
                 qPrintable(detail));
    }
}

void StoreTest::newerSchemaIsRefused()
{
    TestDb db;
    db.exec(QStringLiteral("PRAGMA user_version = 99"));
    QVERIFY_THROWS_EXCEPTION(UserError, openDatabase(db.path(), db.folder()));
}

void StoreTest::backupRestoresEveryRow()
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO salesmain (invoice, party, trans, netamt) VALUES (1, 'RAM', 'C', 37.5)"));
    db.exec(QStringLiteral("INSERT INTO sales (invoice, prodname, qty, trans) VALUES ('1', 'SOAP', 2.5, 'C')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, debit, type, balance) VALUES (1, 'RAM', 37.5, 'payment', 37.5)"));
    const QString copy = backupDatabase(db.store(), db.folder() + QStringLiteral("/backups"),
                                        QDateTime(QDate(2026, 12, 18), QTime(18, 30, 5)));
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("zelvor-20261218-183005.db"));
    // Written after the copy: not in it.
    db.exec(QStringLiteral("INSERT INTO sales (invoice, prodname, qty, trans) VALUES ('2', 'TEA', 1, 'C')"));

    QTemporaryDir restored;
    const QString restoredPath = restored.filePath(QStringLiteral("zelvor.db"));
    QVERIFY(QFile::copy(copy, restoredPath));
    auto store = openDatabase(restoredPath, restored.path());
    QCOMPARE(store->scalar(QStringLiteral("SELECT group_concat(party || ' ' || netamt) FROM salesmain")).toString(), QStringLiteral("RAM 37.5"));
    QCOMPARE(store->scalar(QStringLiteral("SELECT group_concat(prodname || ' ' || qty) FROM sales")).toString(), QStringLiteral("SOAP 2.5"));
    QCOMPARE(store->scalar(QStringLiteral("SELECT balance FROM ledger")).toDouble(), 37.5);
    QVERIFY(schemaProblems(*store).isEmpty());
}

void StoreTest::backupIsOwnerOnlyAndNamedOnlyWhenComplete()
{
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    // A copy cut short by a kill, as the next backup finds it.
    QVERIFY(QDir().mkpath(folder));
    QFile cut(folder + QStringLiteral("/.zelvor-20261217-100000.db.partial"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write("SQLite format 3");
    cut.close();
    const mode_t before = ::umask(0022);
    const QString copy = backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    ::umask(before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("zelvor-20261218-090000.db")});
    QCOMPARE(QFile::permissions(copy) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The disk fills while the copy is written: the copy goes, and the older copies stay.
void StoreTest::failedBackupLeavesNothingBehind()
{
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    const QString older = backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname, address) VALUES (1, 'RAM', ?)"),
            {QString(400000, QLatin1Char('a'))});
    const qint64 size = QFileInfo(db.path()).size() + QFileInfo(db.path() + QStringLiteral("-wal")).size();
    QString refusal;
    {
        const test::FileSizeLimit full(size / 2);
        try {
            backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        } catch (const UserError& error) {
            refusal = error.text();
        }
    }
    QVERIFY2(refusal.startsWith(QLatin1String("Database error")), qPrintable(refusal));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(older).fileName()});
    QCOMPARE(db.rows(QStringLiteral("SELECT suppname FROM suppliermaster")), QStringList{QStringLiteral("RAM")});
}

namespace {

// zelvor-YYYYMMDD-HHMMSS.db of the day that many days before 2026-12-18, at the hour.
QString copyName(int daysAgo, int hour)
{
    const QDateTime when(QDate(2026, 12, 18).addDays(-daysAgo), QTime(hour, 0));
    return QStringLiteral("zelvor-%1.db").arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QStringList copyNames(std::initializer_list<std::pair<int, int>> daysAgoAndHours)
{
    QStringList names;
    for (const auto& [daysAgo, hour] : daysAgoAndHours)
        names << copyName(daysAgo, hour);
    return names;
}

} // namespace

void StoreTest::backupsKeep_data()
{
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("the newest three of one day")
        << copyNames({{0, 9}, {0, 10}, {0, 11}, {0, 12}}) << copyNames({{0, 12}, {0, 11}, {0, 10}});
    QTest::newRow("the newest of each day of the week")
        << copyNames({{0, 9}, {0, 10}, {0, 11}, {1, 9}, {1, 18}, {6, 8}, {6, 20}})
        << copyNames({{0, 11}, {0, 10}, {0, 9}, {1, 18}, {6, 20}});
    // 2026-12-18 is a Friday: 7 and 8 days ago are in last week, 13 and 14 in the one before, 27
    // and 28 four weeks ago, 34 five weeks ago.
    QTest::newRow("the newest of each week of the month before")
        << copyNames({{0, 9}, {1, 9}, {2, 9}, {7, 9}, {8, 9}, {13, 9}, {14, 9}, {27, 9}, {28, 9}, {34, 9}, {35, 9}, {60, 9}})
        << copyNames({{0, 9}, {1, 9}, {2, 9}, {7, 9}, {13, 9}, {27, 9}});
    QTest::newRow("older than a month: only the newest three")
        << copyNames({{40, 9}, {50, 9}, {60, 9}, {70, 9}}) << copyNames({{40, 9}, {50, 9}, {60, 9}});
    QTest::newRow("the clock was put back: a copy from the future counts as today's")
        << copyNames({{-1, 9}, {0, 9}, {0, 10}, {0, 11}}) << copyNames({{-1, 9}, {0, 11}, {0, 10}});
    QTest::newRow("two in the same second") << QStringList{"zelvor-20261218-090000.db", "zelvor-20261218-090000_2.db"}
                                            << QStringList{"zelvor-20261218-090000_2.db", "zelvor-20261218-090000.db"};
}

void StoreTest::backupsKeep()
{
    QFETCH(QStringList, copies);
    QFETCH(QStringList, kept);
    QCOMPARE(keptBackups(copies, QDateTime(QDate(2026, 12, 18), QTime(23, 0))), kept);
}

// A year of one copy a day stays within the bound, copies from the right days kept.
void StoreTest::dailyBackupsAreThinnedOut()
{
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    for (int daysAgo = 365; daysAgo >= 0; --daysAgo)
        backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 18).addDays(-daysAgo), QTime(18, 0)));
    QStringList expected;
    // Each week's Sunday: 5, 12, 19 and 26 days before Friday 2026-12-18.
    for (int daysAgo : {0, 1, 2, 3, 4, 5, 6, 12, 19, 26})
        expected << copyName(daysAgo, 18);
    QCOMPARE(backupsIn(folder), expected);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), expected.size());
}

QTEST_GUILESS_MAIN(StoreTest)
#include "tst_store.moc"
