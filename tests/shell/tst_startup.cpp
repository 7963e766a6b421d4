/*
 * Checks how a start deals with trouble in the shop's folder and what a close leaves behind.
 * ShopFolder sets up a folder with a small database, and a test then harms it: bytes are
 * overwritten, permissions taken away or a stale lock planted. Program::start runs on the result,
 * and the test reads the recorded messages, the files and the backups to see what was said and
 * what was touched. Order matters throughout, since the lock, the backup after an unclean end and
 * the first write have to follow one another, and stores must be closed before their files are
 * altered.
 */
#include "shell/backups.h"
#include "shell/databaselock.h"
#include "shell/mainwindow.h"
#include "shell/process.h"
#include "shell/program.h"
#include "store/backup.h"
#include "store/database.h"
#include "support/faults.h"
#include "support/recordingmessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace zelvor;
using zelvor::test::RecordingMessages;

namespace {

// A shop folder with a database that holds the party RAM.
struct ShopFolder {
    ShopFolder()
    {
        // Runs after all members are initialised, so files is usable here although it is declared
        // further down.
        createDatabase(files.database())->exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'RAM')"));
    }
    Program::Started start(RecordingMessages& messages) const { return Program::start(files, messages); }
    QString backup(const QString& name) const { return QDir(files.backups()).filePath(name); }
    // The newest backup comes first; the tests use first() to get at the copy just taken.
    QStringList backups() const { return backupsIn(files.backups()); }
    // Everything in the folder beside the database, its journal files included.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    // A failed QVERIFY returns from this helper and not from the calling test, though it does mark
    // the test as failed. It is also why the function returns void. The file is flushed and closed
    // at the end of the function.
    void overwrite(const QString& path, const QByteArray& bytes) const
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A lock file as QLockFile writes it (process, program, computer's name, its machine and boot
    // ids), with the holder's process and, for another computer, all of that computer replaced.
    void leaveLock(qint64 pid, const QString& otherHost = {}) const
    {
        QByteArray content;
        {
            QLockFile own(files.lock());
            // Takes a real lock without waiting, to get lines that are right for this machine,
            // instead of spelling the format out.
            QVERIFY(own.tryLock(0));
            // Read while the lock is held, since QLockFile removes its file on release, at the end
            // of this block.
            content = test::fileBytes(files.lock());
        }
        QList<QByteArray> lines = content.split('\n');
        // The lines after the first two stay as they are for a lock of this computer. With the
        // same machine and boot, a process that no longer runs shows the lock to be stale.
        lines[0] = QByteArray::number(pid);
        lines[1] = "zelvor";
        // For leaveLock(4242, \"till-2\") the file names process 4242 on till-2 with a foreign
        // machine and boot id, so whether that process still runs cannot be found out from here.
        if (!otherHost.isEmpty()) {
            lines[2] = otherHost.toUtf8();
            lines[3] = "0123456789abcdef0123456789abcdef";
            lines[4] = "01234567-89ab-cdef-0123-456789abcdef";
        }
        overwrite(files.lock(), lines.join('\n'));
    }

    // Must stay above files, whose initialiser reads this path: members are initialised in the
    // order of their declaration.
    QTemporaryDir dir;
    ProgramFiles files{dir.path()};
};

// Joins the names of all parties with commas, so one comparison covers both their number and their
// names, as in \"RAM,SITA\". Read-only access keeps the look at a backup from changing it.
QString partyIn(const QString& database)
{
    return Store(database, Store::Access::ReadOnly).scalar(QStringLiteral("SELECT group_concat(suppname) FROM suppliermaster")).toString();
}

// The process id of a program that has ended.
qint64 endedProcess()
{
    QProcess done;
    done.start(QStringLiteral("true"));
    done.waitForFinished();
    // QProcess gives 0 when it has no running program, and then 999999 is used instead.
    return done.processId() ? done.processId() : 999999;
}

// The first two are made by taking permissions from a good database or its folder, the last two by
// what is written into the database file.
enum class Fault { ReadOnlyFolder, ReadOnlyDatabase, ForeignFile, DamagedFile };

} // namespace

// Each test works in a temporary folder of its own, so locks, backups and damage from one cannot
// reach the next.
class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedWithTheReason_data();
    void refusedWithTheReason();
    void unusableFileGivesWayToTheNewestGoodBackup_data();
    void unusableFileGivesWayToTheNewestGoodBackup();
    void lockFromAnotherComputerIsTakenOverWhenTheUserSays_data();
    void lockFromAnotherComputerIsTakenOverWhenTheUserSays();
    void damageFoundByTheCopyAfterAnUncleanEndIsReported();
    void lockInAMissingFolderSaysSo();
    void uncleanEndIsBackedUpBeforeAnythingIsWritten();
    void closingBacksUpOnlyAChangedShop();
    void fullDiskAtCloseLeavesNoCopyAndSaysWhy();
    void endSignalClosesTheWindow_data();
    void endSignalClosesTheWindow();
};

void StartupTest::refusedWithTheReason_data()
{
    QTest::addColumn<Fault>("fault");
    // %1 the folder, %2 the database, %3 the backups folder; … stands for any text.
    QTest::addColumn<QString>("message");
    // The lock is taken before the database is opened, so a folder without write access is
    // reported by way of the lock file.
    QTest::newRow("read-only folder")
        << Fault::ReadOnlyFolder
        << "The lock file %1/zelvor.db.lock cannot be created: the folder %1 cannot be written. Allow your user to "
           "write the folder, then start ZELVOR again.";
    QTest::newRow("read-only database")
        << Fault::ReadOnlyDatabase
        << "The database file %2 is read-only: ZELVOR could not save anything in it. Allow your user to read and "
           "write the file, then start ZELVOR again.";
    // Valid SQLite with the wrong tables. The text names a missing table and a missing column; the
    // two gaps marked … leave room for the rest of the list, so this row does not change with
    // every new table.
    QTest::newRow("foreign file")
        << Fault::ForeignFile
        << "The database file %2 is not a shop database: table companymaster is missing, …, table sales has no "
           "column qty, ….\n\nThere is no good backup in %3 to put in its place; the file was left as it is.";
    QTest::newRow("damaged file") << Fault::DamagedFile
                                  << "The database file %2 is damaged: file is not a database.\n\nThere is no good "
                                     "backup in %3 to put in its place; the file was left as it is.";
}

// As a clerk would start it: the tests may run as root, to whom every file is writable.
void StartupTest::refusedWithTheReason()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QTemporaryDir dir;
    ProgramFiles files{dir.path()};
    // Makes a sales table with nothing but an invoice column, which is why the expected text
    // speaks of a missing qty.
    if (fault == Fault::ForeignFile)
        Store(files.database()).exec(QStringLiteral("CREATE TABLE sales (invoice TEXT)"));
    else if (fault == Fault::DamagedFile) {
        QFile file(files.database());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'z'));
    } else
        createDatabase(files.database());
    // Names and bytes are recorded after the fault is in place and before the start, so any later
    // difference comes from the start.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray bytes = test::fileBytes(files.database());
    // A named object, so it lives through the start and the checks that follow.
    const test::OrdinaryUser clerk(dir.path());
    // Reading and entering stay allowed, so the database can be found; what is taken away is the
    // creation of files in the folder.
    if (fault == Fault::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (fault == Fault::ReadOnlyDatabase)
        QVERIFY(QFile::setPermissions(files.database(), QFile::ReadOwner));

    RecordingMessages messages;
    const auto started = Program::start(files, messages);
    // Done at once after the start, ahead of the checks: a failing check returns from the
    // function, and the temporary folder can be deleted only when it is writable.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!started.program);
    QCOMPARE(started.exitCode, 1);
    // replace() passes over a placeholder that a row does not use, where arg() would warn about
    // it.
    message.replace(QLatin1String("%1"), files.folder).replace(QLatin1String("%2"), files.database());
    message.replace(QLatin1String("%3"), files.backups());
    QCOMPARE(messages.shown.size(), 1);
    int from = 0;
    // The fixed pieces of the message must all occur, each sought from where the one before it was
    // found, which also holds them to their order.
    for (const QString& part : message.split(QStringLiteral("…"))) {
        from = int(messages.shown.first().indexOf(part, from));
        QVERIFY2(from >= 0, qPrintable(QStringLiteral("\"%1\" not in: %2").arg(part, messages.shown.first())));
    }
    // The first piece must open the message and the last must end it. A row without … is a single
    // piece, so its full text has to stand at both ends.
    QVERIFY(messages.shown.first().startsWith(message.section(QStringLiteral("…"), 0, 0)));
    QVERIFY(messages.shown.first().endsWith(message.section(QStringLiteral("…"), -1)));
    QVERIFY(messages.questions.isEmpty());
    // Left as it was: no journal beside it, no lock left behind.
    QCOMPARE(test::fileBytes(files.database()), bytes);
    QStringList after = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // The start may have written the settings file, which is no change to the shop's data.
    after.removeAll(QStringLiteral("zelvor.ini"));
    QCOMPARE(after, before);
}

void StartupTest::unusableFileGivesWayToTheNewestGoodBackup_data()
{
    QTest::addColumn<QByteArray>("unusable");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("damaged, restored") << QByteArray(8192, 'z') << true;
    QTest::newRow("damaged, left alone") << QByteArray(8192, 'z') << false;
    // The length 16 is given because the header text ends in a zero byte, where a plain conversion
    // would stop. With 200 more bytes the file has 216, less than SQLite's smallest page of 512,
    // so it looks like a database at first and fails further on.
    QTest::newRow("cut short, restored") << QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\1') << true;
}

// Sets up a good backup, a newer damaged one and an unusable database, then lets the user agree or
// decline. The start has to test the backups and cannot simply offer the newest name.
void StartupTest::unusableFileGivesWayToTheNewestGoodBackup()
{
    QFETCH(QByteArray, unusable);
    QFETCH(bool, agreed);
    ShopFolder shop;
    QString good;
    {
        // The block closes the store before the database file is overwritten; an open connection
        // could still write to it.
        const auto store = openDatabase(shop.files.database(), shop.files.backups());
        good = backupDatabase(*store, shop.files.backups(), QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
    }
    // A newer copy that is itself damaged is passed over.
    shop.overwrite(shop.backup(QStringLiteral("zelvor-20261218-180000.db")), QByteArray(4096, 'q'));
    shop.overwrite(shop.files.database(), unusable);

    RecordingMessages messages;
    messages.answer({agreed});
    const auto started = shop.start(messages);
    QCOMPARE(messages.questions.size(), 1);
    const QString& question = messages.questions.first();
    QVERIFY2(question.startsWith(QStringLiteral("The database file %1 is ").arg(shop.files.database())), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("The newest good backup is %1").arg(good)), qPrintable(question));
    QVERIFY(messages.shown.isEmpty());
    // On a restore the unusable file is kept under a new name with this beginning, so this list
    // tells whether it was moved.
    const QStringList aside = QDir(shop.dir.path()).entryList({QStringLiteral("zelvor.db.unusable-*")});
    if (!agreed) {
        QVERIFY(!started.program);
        QCOMPARE(started.exitCode, 1);
        // After a no the database keeps its very bytes and nothing is set aside, so the shop can
        // still seek help with the file as it was.
        QCOMPARE(test::fileBytes(shop.files.database()), unusable);
        QVERIFY(aside.isEmpty());
        return;
    }
    QVERIFY(started.program);
    QCOMPARE(started.program->store().scalar(QStringLiteral("SELECT suppname FROM suppliermaster")).toString(),
             QStringLiteral("RAM"));
    QCOMPARE(aside.size(), 1);
    // The question already names the place where the bad file will go, and the file must then be
    // found at exactly that path, with its bytes unchanged.
    QVERIFY2(question.contains(QDir(shop.dir.path()).filePath(aside.first())), qPrintable(question));
    QCOMPARE(test::fileBytes(QDir(shop.dir.path()).filePath(aside.first())), unusable);
}

void StartupTest::lockFromAnotherComputerIsTakenOverWhenTheUserSays_data()
{
    QTest::addColumn<bool>("agreed");
    QTest::newRow("taken over") << true;
    QTest::newRow("left to its holder") << false;
}

void StartupTest::lockFromAnotherComputerIsTakenOverWhenTheUserSays()
{
    QFETCH(bool, agreed);
    ShopFolder shop;
    // A holder on another computer cannot be checked from here, so the program has to ask the user
    // instead of deciding alone.
    shop.leaveLock(4242, QStringLiteral("till-2"));
    const QByteArray lock = test::fileBytes(shop.files.lock());
    RecordingMessages messages;
    messages.answer({agreed});
    const auto started = shop.start(messages);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(messages.questions.size(), 1);
    const QString& question = messages.questions.first();
    for (const QString& named : {shop.files.lock(), QStringLiteral("\"till-2\" (process 4242)"), QStringLiteral("Take the lock over?")})
        QVERIFY2(question.contains(named), qPrintable(question));
    if (!agreed) {
        QVERIFY(!started.program);
        // A declined takeover leaves the lock byte for byte as it was and takes no backup, since
        // the database may be in use by its holder.
        QCOMPARE(test::fileBytes(shop.files.lock()), lock);
        QVERIFY(shop.backups().isEmpty());
        return;
    }
    QVERIFY(started.program);
    // getLockInfo reads the lock file without taking the lock. The process in it must now be this
    // one, which shows that the lock was replaced and not just ignored.
    qint64 pid = 0;
    QString host, application;
    QVERIFY(QLockFile(shop.files.lock()).getLockInfo(&pid, &host, &application));
    QCOMPARE(pid, QCoreApplication::applicationPid());
    // The other computer's run ended without closing: its data is copied first.
    QCOMPARE(shop.backups().size(), 1);
    QCOMPARE(partyIn(shop.backup(shop.backups().first())), QStringLiteral("RAM"));
}

// Damage inside the tables, which opening alone does not read, is found by the copy an unclean
// end calls for.
void StartupTest::damageFoundByTheCopyAfterAnUncleanEndIsReported()
{
    ShopFolder shop;
    QString good;
    {
        const auto store = openDatabase(shop.files.database(), shop.files.backups());
        good = backupDatabase(*store, shop.files.backups(), QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
        // Leaving write-ahead logging brings all content into the main file and removes the log.
        // Otherwise SQLite could read the good page from the log and never meet the damage.
        store->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    const int pageSize = Store(shop.files.database()).scalar(QStringLiteral("PRAGMA page_size")).toInt();
    const int tablePage = Store(shop.files.database())
                              .scalar(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'suppliermaster'"))
                              .toInt();
    QByteArray bytes = test::fileBytes(shop.files.database());
    // Pages count from 1: with pages of 4096 bytes, page 3 begins at byte (3 - 1) * 4096 = 8192.
    // The root page of the party table is overwritten at equal length, so the header and the
    // file's size still look right.
    bytes.replace(qsizetype(tablePage - 1) * pageSize, pageSize, QByteArray(pageSize, '\xff'));
    shop.overwrite(shop.files.database(), bytes);
    // A lock whose holder is gone marks an unclean end, which makes the start copy the database
    // and so read every page.
    shop.leaveLock(endedProcess());

    RecordingMessages messages;
    const auto started = shop.start(messages);
    QVERIFY(!started.program);
    // No answer was scripted, so the offer of the backup counts as declined and the program does
    // not start.
    QCOMPARE(messages.questions.size(), 1);
    const QString& question = messages.questions.first();
    QVERIFY2(question.startsWith(QStringLiteral("The database file %1 is damaged: ").arg(shop.files.database())),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("The newest good backup is %1").arg(good)), qPrintable(question));
    QCOMPARE(test::fileBytes(shop.files.database()), bytes);
    // The copy that ran into the damage is not kept: the good backup is still the sole entry.
    QCOMPARE(shop.backups(), QStringList{QFileInfo(good).fileName()});
}

void StartupTest::lockInAMissingFolderSaysSo()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("gone"));
    RecordingMessages messages;
    try {
        // Calls the locking step directly, without a start around it, so the exception can be
        // caught and its text compared. Reaching QFAIL means that no exception came.
        lockDatabase(folder + QStringLiteral("/zelvor.db.lock"), folder + QStringLiteral("/zelvor.db"), messages);
        QFAIL("a lock in a missing folder was taken");
    } catch (const UserError& error) {
        QCOMPARE(error.text(), QStringLiteral("The folder %1 does not exist, so ZELVOR cannot open its database there.").arg(folder));
    }
}

// The date keys the start fills in are a write: the copy must not have them yet.
void StartupTest::uncleanEndIsBackedUpBeforeAnythingIsWritten()
{
    ShopFolder shop;
    // Written through a plain Store, past the program's start, so the row has no datkey yet. It
    // serves as a marker for which came first, the copy or the filling in.
    Store(shop.files.database()).exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, trans) VALUES (1, '12/18/2026', 'C')"));
    shop.leaveLock(endedProcess());
    RecordingMessages messages;
    const auto started = shop.start(messages);
    QVERIFY(started.program);
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(messages.questions.isEmpty());
    QCOMPARE(shop.backups().size(), 1);
    const Store copy(shop.backup(shop.backups().first()), Store::Access::ReadOnly);
    // The copy still has its one row without a key while the live database has none, so the backup
    // was taken before the first write.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM salesmain WHERE datkey IS NULL")).toInt(), 1);
    QCOMPARE(started.program->store().scalar(QStringLiteral("SELECT count(*) FROM salesmain WHERE datkey IS NULL")).toInt(), 0);
}

void StartupTest::closingBacksUpOnlyAChangedShop()
{
    ShopFolder shop;
    // One full run of the program: start, perhaps one new party, backup, end. The program is
    // destroyed when the lambda returns, which frees the lock for the next run. A QVERIFY that
    // fails in here leaves just the lambda.
    const auto runAndClose = [&shop](const QString& party) {
        RecordingMessages messages;
        auto started = shop.start(messages);
        QVERIFY(started.program);
        if (!party.isEmpty())
            started.program->store().exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (2, ?)"), {party});
        started.program->backUp();
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('\n'))));
    };
    // The shop has no backup yet, so the first close takes one even though nothing was changed in
    // this run.
    runAndClose({});
    QCOMPARE(shop.backups().size(), 1);
    // Two runs without a change leave the count at 1: neither starting nor closing may count as a
    // change to the shop.
    runAndClose({});
    runAndClose({});
    QCOMPARE(shop.backups().size(), 1);
    runAndClose(QStringLiteral("SITA"));
    QCOMPARE(shop.backups().size(), 2);
    QCOMPARE(partyIn(shop.backup(shop.backups().first())), QStringLiteral("RAM,SITA"));
}

void StartupTest::fullDiskAtCloseLeavesNoCopyAndSaysWhy()
{
    ShopFolder shop;
    RecordingMessages messages;
    auto started = shop.start(messages);
    QVERIFY(started.program);
    // Takes a first backup while there is room, to have an older copy that the failed attempt must
    // leave alone.
    started.program->backUp();
    const QStringList older = shop.backups();
    QCOMPARE(older.size(), 1);
    // A text of 400,000 letters makes the change large enough for the copy to hit the limit set
    // next.
    started.program->store().exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname, address) VALUES (2, 'SITA', ?)"),
                                  {QString(400000, QLatin1Char('a'))});
    {
        // Stands in for a full disk by limiting how large a file may grow, to half the size of the
        // write-ahead log that holds the new text. The limit is lifted at the end of the block,
        // and the last backup depends on that.
        const test::FileSizeLimit full(QFileInfo(shop.files.database() + QStringLiteral("-wal")).size() / 2);
        started.program->backUp();
    }
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.first().startsWith(QLatin1String("The database could not be backed up: Database error ")),
             qPrintable(messages.shown.first()));
    // Hidden files are listed too, so a half-written copy under a temporary name would be noticed.
    QCOMPARE(QDir(shop.files.backups()).entryList(QDir::Files | QDir::Hidden), older);
    // Once there is room again, the next close takes the copy.
    started.program->backUp();
    // The failed attempt must not have marked the change as backed up, or this close would skip
    // the copy and the count would stay at 1.
    QCOMPARE(shop.backups().size(), 2);
    QCOMPARE(partyIn(shop.backup(shop.backups().first())), QStringLiteral("RAM,SITA"));
}

void StartupTest::endSignalClosesTheWindow_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// Checks the way from a signal to a closed window: EndRequests takes the signal and emits
// requested, and the connection closes the window as a user would.
void StartupTest::endSignalClosesTheWindow()
{
    QFETCH(int, signal);
    ShopFolder shop;
    RecordingMessages messages;
    auto started = shop.start(messages);
    QVERIFY(started.program);
    // Has to exist before the signal is raised: by default both signals would end the test process
    // itself.
    EndRequests ends;
    connect(&ends, &EndRequests::requested, &started.program->mainWindow(), &QWidget::close);
    QVERIFY(started.program->mainWindow().isVisible());
    // Sent to this very process. The window closes through the event loop and not necessarily by
    // the time raise() returns, so the next line waits for it.
    std::raise(signal);
    QTRY_VERIFY(!started.program->mainWindow().isVisible());
    // The request stays on record after it has been handled, so a caller can still ask whether the
    // window was closed by a signal.
    QVERIFY(ends.received());
}

// The tests open real windows, so the main() made here sets up a QApplication. The moc output is
// included in this source because the test class is declared here.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
