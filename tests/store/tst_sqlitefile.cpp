/*
 * Checks what holds for a shop kept in a single SQLite file: who may read it, what opening or
 * looking at it leaves beside it, which files are refused, and how backups are written, checked
 * and thinned out. Tests write through a store and then judge the outcome from file bytes,
 * permissions, folder listings or another connection. Stores sit in inner blocks where a file must
 * be closed before the next step, since SQLite folds in and removes its journal when the last
 * connection closes. Backup tests pass the moment of the copy themselves, so names and thinning do
 * not depend on the day of the run.
 */
#include "store/backup.h"
#include "store/database.h"
#include "store/datekeys.h"
#include "core/errors.h"
#include "store/ledger.h"
#include "store/units.h"
#include "store/schema.h"
#include "support/faults.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>
#include <sys/stat.h>

using namespace zelvor;

// The ledger's balance as its totals in whole units give it.
static double ledgerBalanceOf(const Store& store)
{
    const LedgerTotalUnits totals = ledgerTotalUnits(store);
    // The subtraction is done in units and the division comes last. The sign is dropped: receipts
    // of 800 against payments of 500 give 300.0, and so would the reverse.
    return double(std::abs(totals.receipts - totals.payments)) / double(kUnitsPerOne);
}
using zelvor::test::TestDb;

// What only a shop kept in an SQLite file has: the file itself, its journal, its backups.
class SqliteFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order they are declared. None builds on rows or files of an
    // earlier one: each makes its own TestDb or temporary folder, or works on names alone.
    void newDatabaseIsOwnerOnly();
    void newDatabaseUsesWriteAheadJournal();
    void repeatedStatementsHoldNothingBetweenRuns();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row. The two names must stay in step, or QFETCH finds no data.
    void lookingAtAFileLeavesNothingBeside_data();
    void lookingAtAFileLeavesNothingBeside();
    void openRefusesAFileThatIsNotADatabase();
    void openReportsMissingTables();
    void olderSchemaIsUpgradedAfterABackup();
    void backupRestoresEveryRow_data();
    void backupRestoresEveryRow();
    void backupIsOwnerOnlyAndNamedOnlyWhenComplete();
    void failedBackupLeavesNothingBehind_data();
    void failedBackupLeavesNothingBehind();
    void damagedCopyIsRefused_data();
    void damagedCopyIsRefused();
    void backupsKeep_data();
    void backupsKeep();
    void dailyBackupsAreThinnedOut();
    void copiesFromAClockAheadAreKeptAndToldOfOnce();
};

void SqliteFileTest::newDatabaseIsOwnerOnly()
{
    TestDb db;
    // Masks out everything but the read and write bits of group and others, and expects none of
    // them set. The owner's own bits are not looked at.
    QCOMPARE(QFile::permissions(db.path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

void SqliteFileTest::newDatabaseUsesWriteAheadJournal()
{
    TestDb db;
    QCOMPARE(db.rows(QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
    // 2 is SQLite's FULL: in write-ahead mode the journal is synced at each commit. The journal
    // mode is stored in the file, but this setting belongs to the connection, so it has to be set
    // each time one is opened.
    QCOMPARE(db.rows(QStringLiteral("PRAGMA synchronous")), QStringList{QStringLiteral("2")});
}

// The counts and writes an Add repeats stay compiled between runs: they must not keep the file
// read meanwhile, or another counter's work could not be folded into the file, and the next
// count would not see it.
void SqliteFileTest::repeatedStatementsHoldNothingBetweenRuns()
{
    TestDb db;
    const QString add = QStringLiteral("INSERT INTO companymaster (companyname, cmpid) VALUES (?, ?)");
    const QString count = QStringLiteral("SELECT count(*) FROM companymaster WHERE companyname >= ?");
    // The first run of both statements. Whatever the store keeps of them afterwards is what must
    // not hold the file below.
    db.store().exec(add, {QStringLiteral("ACME"), QStringLiteral("1")});
    QCOMPARE(db.store().scalar(count, {QString()}).toInt(), 1);
    // A second connection to the same file plays the other counter.
    const Store other(db.path());
    other.exec(add, {QStringLiteral("BOLT"), QStringLiteral("2")});
    // A TRUNCATE checkpoint needs all readers off the journal. A count left unfinished on the
    // first connection would still be reading and would hold it back.
    QSqlQuery folded = other.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QVERIFY(folded.next());
    // The first column of the answer is the busy flag: 0 when the checkpoint ran through, 1 when
    // it was blocked.
    QCOMPARE(folded.value(0).toInt(), 0); // not held back by a reader
    // The same count goes from 1 to 2 only if it starts a fresh read. Still inside its earlier
    // one, it would see the file as it was before BOLT.
    QCOMPARE(db.store().scalar(count, {QString()}).toInt(), 2);
    // The other way round: the repeated insert must also be finished and committed, or the other
    // connection would count 2 instead of 3.
    db.store().exec(add, {QStringLiteral("CLAMP"), QStringLiteral("3")});
    QCOMPARE(other.scalar(count, {QString()}).toInt(), 3);
}

void SqliteFileTest::lookingAtAFileLeavesNothingBeside_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "shop";
    // In a URI, # begins the fragment, ? begins the query and %20 is read as a space. A path put
    // into one unescaped would name another file.
    QTest::newRow("characters a URI would take for its own") << "shop #1?a=b%20 ü";
}

// The start's checks and the checks of copies read the file as it is, creating no journal files.
void SqliteFileTest::lookingAtAFileLeavesNothingBeside()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(folder));
    const QString path = dir.filePath(folder + QStringLiteral("/zelvor.db"));
    {
        // Closing this store at the end of the block is part of the setup: the row moves from the
        // journal into the file and the journal files go.
        const auto store = createDatabase(path);
        store->exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'RAM')"));
    }
    // The starting point: the file stands alone, so whatever turns up in the later listing was
    // made by the looking.
    QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("zelvor.db")});
    {
        // An ordinary connection to a file in write-ahead mode creates -wal and -shm files as soon
        // as it reads. This access must read the row without them.
        const Store looked(path, Store::Access::LookOnly);
        QCOMPARE(looked.scalar(QStringLiteral("SELECT suppname FROM suppliermaster")).toString(), QStringLiteral("RAM"));
        QCOMPARE(looked.scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    }
    // A connection the check hands back is dropped at once, so it is closed before the folder is
    // listed again.
    checkDatabase(path);
    QCOMPARE(QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("zelvor.db")});
}

void SqliteFileTest::openRefusesAFileThatIsNotADatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The size of an ordinary page but without SQLite's header, so the engine itself reports that
    // this is no database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    try {
        openDatabase(path, dir.filePath(QStringLiteral("backups")));
        QFAIL("a text file should not open as a database");
    } catch (const UnusableDatabase& error) {
        QCOMPARE(error.path(), path);
        QCOMPARE(error.text(), QStringLiteral("The database file %1 is damaged: file is not a database.").arg(path));
    }
    // Refusing must not repair, replace or empty the file: the bytes are those written above.
    QCOMPARE(test::fileBytes(path), QByteArray(4096, 'x'));
}

// Some other program's database: refused before anything, its journal mode included, is changed.
void SqliteFileTest::openReportsMissingTables()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    {
        // The table shares its name with one of the shop's but has other columns, so the refusal
        // has to look inside tables and not just for their names.
        Store other(path);
        other.exec(QStringLiteral("CREATE TABLE sales (invoice TEXT)"));
    }
    const QByteArray before = test::fileBytes(path);
    try {
        openDatabase(path, dir.filePath(QStringLiteral("backups")));
        QFAIL("a database without the shop's tables should be refused");
    } catch (const UnusableDatabase& error) {
        QCOMPARE(error.path(), path);
        // Both kinds of problem are expected in one message: a table that is not there, and a
        // table that is there but lacks a column.
        QVERIFY2(error.text().contains(QLatin1String("table salesmain is missing")), qPrintable(error.text()));
        QVERIFY2(error.text().contains(QLatin1String("table sales has no column qty")), qPrintable(error.text()));
    }
    QCOMPARE(test::fileBytes(path), before);
    // The write-ahead mode is recorded in the file, so a switch made before the refusal would show
    // here. "delete" is SQLite's default, which the other program never changed.
    QCOMPARE(Store(path).scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
}

void SqliteFileTest::olderSchemaIsUpgradedAfterABackup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    {
        auto store = std::make_unique<Store>(path);
        // Builds the tables as schema version 1 had them, so the two ledger rows are written
        // before the upgrade.
        createSchema(*store, 1);
        store->exec(QStringLiteral("INSERT INTO ledger (refno, credit, type) VALUES (1, 800, 'Receipt')"));
        store->exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (1, 500, 'payment')"));
    }
    const QString backups = dir.filePath(QStringLiteral("backups"));
    auto store = openDatabase(path, backups);
    QCOMPARE(store->scalar(QStringLiteral("PRAGMA user_version")).toInt(), schemaVersion());
    // Rows from before the upgrade must count in the totals: 800 received less 500 paid is 300.
    QCOMPARE(ledgerBalanceOf(*store), 300.0);
    store->exec(QStringLiteral("INSERT INTO ledger (refno, debit, type) VALUES (2, 100, 'payment')"));
    // Rows added after the upgrade must count too: 800 less 600 is 200.
    QCOMPARE(ledgerBalanceOf(*store), 200.0);
    const QStringList copies = QDir(backups).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    Store copy(QDir(backups).filePath(copies.first()));
    // The copy still carries version 1, which shows it was taken before the upgrade touched the
    // file. Its two ledger rows show it was not empty, and the payment of 100 added later is not
    // among them.
    QCOMPARE(copy.scalar(QStringLiteral("PRAGMA user_version")).toInt(), 1);
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM ledger")).toInt(), 2);
}

void SqliteFileTest::backupRestoresEveryRow_data()
{
    QTest::addColumn<bool>("anotherReading");
    QTest::newRow("the only connection") << false;
    // Its read keeps the rows in the journal, out of the file.
    QTest::newRow("another connection reading") << true;
}

void SqliteFileTest::backupRestoresEveryRow()
{
    QFETCH(bool, anotherReading);
    TestDb db;
    const std::unique_ptr<Store> reader = db.connect();
    if (anotherReading) {
        QVERIFY(reader->database().transaction());
        // Beginning a transaction takes no snapshot yet; this first read does. It stays open
        // through the backup, so the rows written next can be found only by a copy that takes the
        // journal into account.
        QCOMPARE(reader->scalar(QStringLiteral("SELECT count(*) FROM salesmain")).toInt(), 0);
    }
    db.exec(QStringLiteral("INSERT INTO salesmain (invoice, party, trans, netamt) VALUES (1, 'RAM', 'C', 37.5)"));
    db.exec(QStringLiteral("INSERT INTO sales (invoice, prodname, qty, trans) VALUES ('1', 'SOAP', 2.5, 'C')"));
    db.exec(QStringLiteral("INSERT INTO ledger (refno, ac, debit, type, balance) VALUES (1, 'RAM', 37.5, 'payment', 37.5)"));
    // The name is built from the moment passed in, so 18:30:05 on 2026-12-18 becomes
    // 20261218-183005.
    const QString copy = backupDatabase(db.store(), db.folder() + QStringLiteral("/backups"),
                                        QDateTime(QDate(2026, 12, 18), QTime(18, 30, 5)));
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("zelvor-20261218-183005.db"));
    // Written after the copy: not in it.
    db.exec(QStringLiteral("INSERT INTO sales (invoice, prodname, qty, trans) VALUES ('2', 'TEA', 1, 'C')"));

    QTemporaryDir restored;
    const QString restoredPath = restored.filePath(QStringLiteral("zelvor.db"));
    // Restoring is a plain copy of one file under the shop's name. The backup must therefore hold
    // all its rows itself, with no journal needed beside it.
    QVERIFY(QFile::copy(copy, restoredPath));
    auto store = openDatabase(restoredPath, restored.path());
    // group_concat joins the rows into one string, so a missing, doubled or extra row fails the
    // comparison as surely as a wrong value.
    QCOMPARE(store->scalar(QStringLiteral("SELECT group_concat(party || ' ' || netamt) FROM salesmain")).toString(), QStringLiteral("RAM 37.5"));
    QCOMPARE(store->scalar(QStringLiteral("SELECT group_concat(prodname || ' ' || qty) FROM sales")).toString(), QStringLiteral("SOAP 2.5"));
    QCOMPARE(store->scalar(QStringLiteral("SELECT balance FROM ledger")).toDouble(), 37.5);
    QVERIFY(schemaProblems(*store).isEmpty());
}

void SqliteFileTest::backupIsOwnerOnlyAndNamedOnlyWhenComplete()
{
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    // A copy cut short by a kill, as the next backup finds it.
    QVERIFY(QDir().mkpath(folder));
    // The leftovers bear the time of an earlier backup, so clearing only the names the new copy
    // uses itself would leave them lying.
    for (const char* left : {".partial", ".partial-journal", ".partial-wal", ".partial-shm"}) {
        QFile cut(folder + QStringLiteral("/.zelvor-20261217-100000.db") + QLatin1String(left));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write("SQLite format 3");
    }
    // With this mask new files are readable by everyone unless their creator says otherwise. It
    // keeps a strict mask of the user running the test from hiding a missing permission. The mask
    // belongs to the whole process, so it is put back right after.
    const mode_t before = ::umask(0022);
    const QString copy = backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    ::umask(before);
    // The leftovers start with a dot, so the listing shows them only with QDir::Hidden.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("zelvor-20261218-090000.db")});
    // Qt reports the rights of the current user beside those of the owner. The former are masked
    // out, and what remains must be exactly the owner's read and write.
    QCOMPARE(QFile::permissions(copy) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    // The test made this folder itself, so the backup must set the rights of a folder it finds as
    // well.
    QCOMPARE(QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void SqliteFileTest::failedBackupLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("journalFolded");
    QTest::addColumn<QString>("refusal");
    // The file is copied as it lies.
    QTest::newRow("rows folded into the file") << true << "cannot be written: File too large";
    // The journal cannot be folded into the file either: the engine copies the pages.
    QTest::newRow("rows in the journal") << false << "Database error";
}

// The disk fills while the copy is written: the copy goes, and the older copies stay.
void SqliteFileTest::failedBackupLeavesNothingBehind()
{
    QFETCH(bool, journalFolded);
    QFETCH(QString, refusal);
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    const QString older = backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    // One large row makes the data big enough that half of it is a limit the copy cannot stay
    // under.
    db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname, address) VALUES (1, 'RAM', ?)"),
            {QString(400000, QLatin1Char('a'))});
    // Empties the journal into the file, which decides the way the copy is made and so the message
    // expected.
    if (journalFolded)
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // File and journal are added up because the row may lie in either. A journal that is not there
    // counts as 0.
    const qint64 size = QFileInfo(db.path()).size() + QFileInfo(db.path() + QStringLiteral("-wal")).size();
    QString told;
    {
        // A limit on file size plays the full disk. It ends with this block, so the checks below
        // run without it.
        const test::FileSizeLimit full(size / 2);
        try {
            backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
        } catch (const UserError& error) {
            told = error.text();
        }
    }
    // If the backup threw nothing, the text is still empty and this fails, so no separate check
    // for the exception is needed.
    QVERIFY2(told.contains(refusal), qPrintable(told));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(older).fileName()});
    // The shop's own data must come through the failed backup unharmed, also where folding the
    // journal was what failed.
    QCOMPARE(db.rows(QStringLiteral("SELECT suppname FROM suppliermaster")), QStringList{QStringLiteral("RAM")});
}

namespace {

void writeAt(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile file(path);
    // ReadWrite keeps the content; WriteOnly alone would empty the file before the few damaged
    // bytes are written.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(offset));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray bigEndian(quint32 value)
{
    // SQLite stores the numbers in its file header with the highest byte first, whatever the
    // machine: 258 becomes 0, 0, 1, 2.
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, sizeof bytes);
}

} // namespace

void SqliteFileTest::damagedCopyIsRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("a table's page") << "table";
    QTest::newRow("free pages miscounted") << "count";
    QTest::newRow("free list reaching a table's page") << "list";
}

// A copy is page for page what the file holds, damage included: a damaged one is not kept.
void SqliteFileTest::damagedCopyIsRefused()
{
    QFETCH(QString, damage);
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    const QString older = backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    // Enough rows to spread over many pages. Deleting the upper half then leaves whole pages free,
    // which two of the three kinds of damage need.
    for (int n = 1; n <= 2000; ++n)
        db.exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname, address) VALUES (?, ?, ?)"),
                {n, QStringLiteral("PARTY %1").arg(n), QString(300, QLatin1Char('a' + n % 26))});
    db.exec(QStringLiteral("DELETE FROM suppliermaster WHERE ID > 1000"));
    // The pages must lie in the file itself before it is damaged: a newer version of a page in the
    // journal would be read in place of the damaged one.
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const quint32 pageSize = db.rows(QStringLiteral("PRAGMA page_size")).first().toUInt();
    const quint32 root = db.rows(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'suppliermaster'")).first().toUInt();
    const quint32 freePages = db.rows(QStringLiteral("PRAGMA freelist_count")).first().toUInt();
    QVERIFY(freePages > 0);
    // Pages count from 1, so root 5 with pages of 4096 bytes starts at 4 * 4096 = 16384. The table
    // damage overwrites page pointers just past the start of its root. The other two change the
    // file header: at 36 the number of free pages, at 32 the first page of the free list, which
    // then names a page the table still uses.
    if (damage == QLatin1String("table"))
        writeAt(db.path(), qint64(root - 1) * pageSize + 8, QByteArray(8, '\xff'));
    else if (damage == QLatin1String("count"))
        writeAt(db.path(), 36, bigEndian(freePages + 1));
    else
        writeAt(db.path(), 32, bigEndian(root));

    QString refusal;
    try {
        // A fresh connection reads the damaged bytes from the file, where the one that wrote the
        // rows might answer from pages it still has in memory.
        backupDatabase(Store(db.path(), Store::Access::ReadOnly), folder, QDateTime(QDate(2026, 12, 18), QTime(9, 0)));
    } catch (const UserError& error) {
        refusal = error.text();
    }
    // The start of the text tells that the finished copy was examined and refused, and not that
    // reading or writing broke off earlier.
    QVERIFY2(refusal.startsWith(QLatin1String("the copy failed its check")), qPrintable(refusal));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(older).fileName()});
}

namespace {

// zelvor-YYYYMMDD-HHMMSS.db of the day that many days before 2026-12-18, at the hour.
QString copyName(int daysAgo, int hour)
{
    // A negative number of days lies in the future: -1 gives 2026-12-19.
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

void SqliteFileTest::backupsKeep_data()
{
    // Both columns list names only; no files are made. The order in kept matters as well: newest
    // first, with copies from the future at the end.
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("the newest three of one day")
        << copyNames({{0, 9}, {0, 10}, {0, 11}, {0, 12}}) << copyNames({{0, 12}, {0, 11}, {0, 10}});
    // Today's three are the newest three. Of the earlier days only the last copy stays: 18:00 over
    // 9:00 one day ago, 20:00 over 8:00 six days ago.
    QTest::newRow("the newest of each day of the week")
        << copyNames({{0, 9}, {0, 10}, {0, 11}, {1, 9}, {1, 18}, {6, 8}, {6, 20}})
        << copyNames({{0, 11}, {0, 10}, {0, 9}, {1, 18}, {6, 20}});
    // 2026-12-18 is a Friday: 7 and 8 days ago are in last week, 13 and 14 in the one before, 27
    // and 28 four weeks ago, 34 five weeks ago.
    QTest::newRow("the newest of each week of the month before")
        << copyNames({{0, 9}, {1, 9}, {2, 9}, {7, 9}, {8, 9}, {13, 9}, {14, 9}, {27, 9}, {28, 9}, {34, 9}, {35, 9}, {60, 9}})
        << copyNames({{0, 9}, {1, 9}, {2, 9}, {7, 9}, {13, 9}, {27, 9}});
    // At 40 days and more neither the daily nor the weekly rule applies, so the copy 70 days old
    // goes.
    QTest::newRow("older than a month: only the newest three")
        << copyNames({{40, 9}, {50, 9}, {60, 9}, {70, 9}}) << copyNames({{40, 9}, {50, 9}, {60, 9}});
    // Dated 2026-12-19, the first copy would push out the one of 9:00 if it counted among the
    // newest three. All four stay.
    QTest::newRow("the clock was put back: a copy from the future is kept besides")
        << copyNames({{-1, 9}, {0, 9}, {0, 10}, {0, 11}}) << copyNames({{0, 11}, {0, 10}, {0, 9}, {-1, 9}});
    // The clock once ran five years ahead for a day: those copies take neither the newest three
    // nor today's place, and the copy just taken (at 23:00) stays.
    QTest::newRow("three copies from a clock years ahead")
        << copyNames({{-1800, 9}, {-1800, 10}, {-1800, 11}, {0, 23}, {0, 9}, {1, 9}, {2, 9}, {3, 9}})
        << copyNames({{0, 23}, {0, 9}, {1, 9}, {2, 9}, {3, 9}, {-1800, 11}, {-1800, 10}, {-1800, 9}});
    // The name ending in _2 counts as the later one and comes first.
    QTest::newRow("two in the same second") << QStringList{"zelvor-20261218-090000.db", "zelvor-20261218-090000_2.db"}
                                            << QStringList{"zelvor-20261218-090000_2.db", "zelvor-20261218-090000.db"};
}

void SqliteFileTest::backupsKeep()
{
    QFETCH(QStringList, copies);
    QFETCH(QStringList, kept);
    // Now is 23:00, the very moment of the latest copy in one of the rows: a copy taken just now
    // must not count as from the future.
    QCOMPARE(keptBackups(copies, QDateTime(QDate(2026, 12, 18), QTime(23, 0))), kept);
}

// A year of one copy a day stays within the bound, copies from the right days kept.
void SqliteFileTest::dailyBackupsAreThinnedOut()
{
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    // Runs from the oldest day to the newest, as a shop would live through it. Each backup thins
    // the folder as of its own day, so a copy wanted at the end must have survived all the
    // thinnings before.
    for (int daysAgo = 365; daysAgo >= 0; --daysAgo)
        backupDatabase(db.store(), folder, QDateTime(QDate(2026, 12, 18).addDays(-daysAgo), QTime(18, 0)));
    QStringList expected;
    // Each week's Sunday: 5, 12, 19 and 26 days before Friday 2026-12-18.
    for (int daysAgo : {0, 1, 2, 3, 4, 5, 6, 12, 19, 26})
        expected << copyName(daysAgo, 18);
    QCOMPARE(backupsIn(folder), expected);
    // Counts hidden files too: ten copies remain of 366, with no unfinished one among them.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), expected.size());
}

void SqliteFileTest::copiesFromAClockAheadAreKeptAndToldOfOnce()
{
    TestDb db;
    const QString folder = db.folder() + QStringLiteral("/backups");
    const QDateTime ahead(QDate(2099, 6, 1), QTime(9, 0));
    QStringList future;
    // Copies at 9:00, 10:00 and 11:00, each put in front, so the list ends up newest first as
    // backupsIn gives it.
    for (int hour = 0; hour < 3; ++hour)
        future.prepend(QFileInfo(backupDatabase(db.store(), folder, ahead.addSecs(3600 * hour))).fileName());
    // As the wrong clock wrote them.
    for (const QString& name : future) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    const QDateTime now(QDate(2026, 12, 18), QTime(18, 0));
    const QString copy = QFileInfo(backupDatabase(db.store(), folder, now)).fileName();
    // The copy with the right date comes first although 2099 is later, and it stays although three
    // others already fill the folder.
    QCOMPARE(backupsIn(folder), QStringList{copy} + future);
    QCOMPARE(newlyFoundFutureBackups(folder, now), future);
    // Asked again a minute later, the same three are no longer new, so nobody is told of them
    // twice.
    QCOMPARE(newlyFoundFutureBackups(folder, now.addSecs(60)), QStringList());
    const QString next = QFileInfo(backupDatabase(db.store(), folder, now.addSecs(60))).fileName();
    // A further backup must not drop the copies already told of, nor mix them in with the rightly
    // dated ones.
    QCOMPARE(backupsIn(folder), QStringList({next, copy}) + future);
}

// The test class is defined in this source file, so the moc output has to be included below it for
// its slots to be known. The guiless main runs it without a display.
QTEST_GUILESS_MAIN(SqliteFileTest)
#include "tst_sqlitefile.moc"
