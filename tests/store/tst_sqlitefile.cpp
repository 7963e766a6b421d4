#include "store/backup.h"
#include "store/database.h"
#include "store/errors.h"
#include "store/ledger.h"
#include "store/schema.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace zelvor;
using zelvor::test::TestDb;

// What only a shop kept in an SQLite file has: the file itself, its journal, its backups.
class SqliteFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDatabaseIsOwnerOnly();
    void newDatabaseUsesWriteAheadJournal();
    void openRefusesAFileThatIsNotADatabase();
    void openReportsMissingTables();
    void olderSchemaIsUpgradedAfterABackup();
    void backupRestoresEveryRow();
    void backupsKeepTheNewestThirty();
};

void SqliteFileTest::newDatabaseIsOwnerOnly()
{
    TestDb db;
    QCOMPARE(QFile::permissions(db.path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

void SqliteFileTest::newDatabaseUsesWriteAheadJournal()
{
    TestDb db;
    QCOMPARE(db.rows(QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
    QCOMPARE(db.rows(QStringLiteral("PRAGMA synchronous")), QStringList{QStringLiteral("2")});
}

void SqliteFileTest::openRefusesAFileThatIsNotADatabase()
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
    } catch (const DbError& error) {
        QCOMPARE(error.number(), QStringLiteral("26"));
        QVERIFY2(error.message().contains(QLatin1String("not a database")), qPrintable(error.message()));
    }
}

void SqliteFileTest::openReportsMissingTables()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    {
        Store other(path);
        other.exec(QStringLiteral("CREATE TABLE sales (invoice TEXT)"));
    }
    try {
        openDatabase(path, dir.filePath(QStringLiteral("backups")));
        QFAIL("a database without the shop's tables should be refused");
    } catch (const DbError&) {
        QFAIL("expected a schema complaint, not an engine error");
    } catch (const UserError& error) {
        QVERIFY2(error.text().contains(QLatin1String("table salesmain is missing")), qPrintable(error.text()));
        QVERIFY2(error.text().contains(QLatin1String("table sales has no column qty")), qPrintable(error.text()));
    }
}

void SqliteFileTest::olderSchemaIsUpgradedAfterABackup()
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

void SqliteFileTest::backupRestoresEveryRow()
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

void SqliteFileTest::backupsKeepTheNewestThirty()
{
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    const QDateTime start(QDate(2026, 1, 1), QTime(9, 0));
    for (int i = 0; i < 32; ++i)
        backupDatabase(db.store(), folder, start.addDays(i));
    // Two in the same second keep both.
    backupDatabase(db.store(), folder, start.addDays(31));
    const QStringList kept = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(kept.size(), 30);
    QCOMPARE(kept.first(), QStringLiteral("zelvor-20260104-090000.db"));
    QCOMPARE(kept.last(), QStringLiteral("zelvor-20260201-090000_2.db"));
    QVERIFY(kept.contains(QStringLiteral("zelvor-20260201-090000_2.db")));
}

QTEST_GUILESS_MAIN(SqliteFileTest)
#include "tst_sqlitefile.moc"
