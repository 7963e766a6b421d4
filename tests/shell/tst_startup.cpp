/*
 * Starts the program on temporary shop folders put into a chosen state, such as a damaged
 * database, a leftover lock or withdrawn permissions, and checks what the user is told and what is
 * left on disk. ShopFolder makes a sound shop, and its helpers spoil it while no connection is
 * open. Answers are queued in RecordingMessages before the start, which may ask its questions
 * while it runs. Where the closing copy matters, the test calls backUp() itself; destroying the
 * program then lets go of the file and its lock. Each test builds its own folder, so no shop
 * passes from one to the next.
 */
#include "shell/backups.h"
#include "shell/databaselock.h"
#include "shell/mainwindow.h"
#include "shell/process.h"
#include "shell/soundness.h"
#include "shell/program.h"
#include "store/backup.h"
#include "store/database.h"
#include "support/faults.h"
#include "support/recordingmessages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>

using namespace zelvor;
using zelvor::test::RecordingMessages;

namespace {

// A shop folder with a database that holds the party RAM.
struct ShopFolder {
    // The store is a temporary that ends with this statement, so the database is closed before a
    // test spoils or starts it. The members dir and files, though declared last, are already built
    // when this body runs.
    ShopFolder()
    {
        createDatabase(files.database())->exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'RAM')"));
    }
    Program::Started start(RecordingMessages& messages) const { return Program::start(files, messages); }
    QString backup(const QString& name) const { return QDir(files.backups()).filePath(name); }
    // Bare file names, not paths. The tests count on a copy just taken being first in the list,
    // even when others carry later dates.
    QStringList backups() const { return backupsIn(files.backups()); }
    // Everything in the folder beside the database, its journal files included.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    void overwrite(const QString& path, const QByteArray& bytes) const
    {
        QFile file(path);
        // A failing QVERIFY here marks the test as failed but returns from this helper only.
        // Truncate matters where the new bytes are fewer than the old ones. The file is closed,
        // and so written out, on return.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A lock file as QLockFile writes it (process, program, computer's name, its machine and boot
    // ids), with the holder's process and program and, for another computer, all of that computer
    // replaced.
    void leaveLock(qint64 pid, const QString& otherHost = {}, const QByteArray& program = "zelvor") const
    {
        QByteArray content;
        {
            // The pattern is a real lock, read while it is held because QLockFile removes the file
            // when it goes. The block therefore ends first, and the edited text is then written as
            // a plain file that no process holds.
            QLockFile own(files.lock());
            QVERIFY(own.tryLock(0));
            content = test::fileBytes(files.lock());
        }
        QList<QByteArray> lines = content.split('\n');
        lines[0] = QByteArray::number(pid);
        lines[1] = program;
        if (!otherHost.isEmpty()) {
            lines[2] = otherHost.toUtf8();
            lines[3] = "0123456789abcdef0123456789abcdef";
            lines[4] = "01234567-89ab-cdef-0123-456789abcdef";
        }
        overwrite(files.lock(), lines.join('\n'));
    }

    // A good copy, then the pages of the party table overwritten in the file, which is left
    // without its journal as a clean end leaves it. Returns the copy.
    QString damagePartyTable(QByteArray& damaged) const
    {
        QString good;
        {
            const auto store = openDatabase(files.database(), files.backups());
            good = backupDatabase(*store, files.backups(), QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
            // Leaving write-ahead logging moves the log's pages into the database file and removes
            // the log. Otherwise a good page still in the log could hide the damage written into
            // the file.
            store->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        const int pageSize = Store(files.database()).scalar(QStringLiteral("PRAGMA page_size")).toInt();
        const int tablePage = Store(files.database())
                                  .scalar(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'suppliermaster'"))
                                  .toInt();
        damaged = test::fileBytes(files.database());
        // SQLite numbers pages from 1, so page n starts at (n - 1) * page size: a table rooted at
        // page 3, with pages of 4096 bytes, starts at byte 8192. The replacement is exactly one
        // page long, so the file keeps its size, and the first page with the header stays as it
        // was. Opening therefore still works, and the damage shows only when the table is read.
        damaged.replace(qsizetype(tablePage - 1) * pageSize, pageSize, QByteArray(pageSize, '\xff'));
        overwrite(files.database(), damaged);
        return good;
    }

    QTemporaryDir dir;
    ProgramFiles files{dir.path()};
};

QString partyIn(const QString& database)
{
    // Opened read-only so that looking at a copy does not alter it. The names are joined with
    // commas, giving RAM,SITA for two parties and an empty text for an empty table.
    return Store(database, Store::Access::ReadOnly).scalar(QStringLiteral("SELECT group_concat(suppname) FROM suppliermaster")).toString();
}

// The process id of a program that has ended.
qint64 endedProcess()
{
    QProcess done;
    done.start(QStringLiteral("true"));
    done.waitForFinished();
    return done.processId() ? done.processId() : 999999;
}

// The states refusedWithTheReason sets up. The two read-only ones are a sound database with
// permissions withdrawn; the other two are a file whose content is unfit.
enum class Fault { ReadOnlyFolder, ReadOnlyDatabase, ForeignFile, DamagedFile };

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closingStopsTheFullCheck_data();
    void closingStopsTheFullCheck();
    void refusedWithTheReason_data();
    void refusedWithTheReason();
    void unusableFileGivesWayToTheNewestGoodBackup_data();
    void unusableFileGivesWayToTheNewestGoodBackup();
    void lockFromAnotherComputerIsTakenOverWhenTheUserSays_data();
    void lockFromAnotherComputerIsTakenOverWhenTheUserSays();
    void damageFoundByTheCopyAfterAnUncleanEndIsReported();
    void damageFoundAtACleanStartOffersTheNewestGoodBackup();
    void damageFoundRightAfterTheStartOfALargeFile();
    void soundLargeFileIsCheckedAfterTheStartWithoutAWord();
    void nonFileAtTheDatabasePathIsNamed_data();
    void nonFileAtTheDatabasePathIsNamed();
    void copiesFromAClockAheadAreToldOfOnceAndKept();
    void lockInAMissingFolderSaysSo();
    void uncleanEndIsBackedUpBeforeAnythingIsWritten();
    void lockLeftByAnEndedRunIsTakenOverWhateverNowHasItsNumber_data();
    void lockLeftByAnEndedRunIsTakenOverWhateverNowHasItsNumber();
    void closingBacksUpOnlyAChangedShop();
    void driftedFiguresAreMendedAndToldOnce();
    void fullDiskAtCloseLeavesNoCopyAndSaysWhy();
    void endSignalClosesTheWindow_data();
    void endSignalClosesTheWindow();
};

void StartupTest::refusedWithTheReason_data()
{
    QTest::addColumn<Fault>("fault");
    // %1 the folder, %2 the database, %3 the backups folder; … stands for any text.
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only folder")
        << Fault::ReadOnlyFolder
        << "The lock file %1/zelvor.db.lock cannot be created: the folder %1 cannot be written. Allow your user to "
           "write the folder, then start ZELVOR again.";
    QTest::newRow("read-only database")
        << Fault::ReadOnlyDatabase
        << "The database file %2 is read-only: ZELVOR could not save anything in it. Allow your user to read and "
           "write the file, then start ZELVOR again.";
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
    if (fault == Fault::ForeignFile)
        Store(files.database()).exec(QStringLiteral("CREATE TABLE sales (invoice TEXT)"));
    else if (fault == Fault::DamagedFile) {
        QFile file(files.database());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'z'));
    } else
        createDatabase(files.database());
    // Names and bytes are taken after the set-up and before any permission is withdrawn, so the
    // last two checks compare with what the start found. Hidden files are listed too, to catch a
    // stray lock or journal.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray bytes = test::fileBytes(files.database());
    const test::OrdinaryUser clerk(dir.path());
    if (fault == Fault::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    if (fault == Fault::ReadOnlyDatabase)
        QVERIFY(QFile::setPermissions(files.database(), QFile::ReadOwner));

    RecordingMessages messages;
    const auto started = Program::start(files, messages);
    // The folder's permissions go back before the first check: a failing QVERIFY returns at once,
    // and QTemporaryDir could not empty a folder that its user may not write.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!started.program);
    QCOMPARE(started.exitCode, 1);
    message.replace(QLatin1String("%1"), files.folder).replace(QLatin1String("%2"), files.database());
    message.replace(QLatin1String("%3"), files.backups());
    QCOMPARE(messages.shown.size(), 1);
    // The parts between the … must be found in order, each searched from where the one before it
    // began. The foreign file's message has three parts. A message without … is a single part, and
    // the start and end checks below then both use the whole text.
    int from = 0;
    for (const QString& part : message.split(QStringLiteral("…"))) {
        from = int(messages.shown.first().indexOf(part, from));
        QVERIFY2(from >= 0, qPrintable(QStringLiteral("\"%1\" not in: %2").arg(part, messages.shown.first())));
    }
    QVERIFY(messages.shown.first().startsWith(message.section(QStringLiteral("…"), 0, 0)));
    QVERIFY(messages.shown.first().endsWith(message.section(QStringLiteral("…"), -1)));
    QVERIFY(messages.questions.isEmpty());
    // Left as it was: no journal beside it, no lock left behind.
    QCOMPARE(test::fileBytes(files.database()), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

void StartupTest::unusableFileGivesWayToTheNewestGoodBackup_data()
{
    QTest::addColumn<QByteArray>("unusable");
    QTest::addColumn<bool>("agreed");
    QTest::newRow("damaged, restored") << QByteArray(8192, 'z') << true;
    QTest::newRow("damaged, left alone") << QByteArray(8192, 'z') << false;
    // The length 16 is given so that the closing zero byte of the SQLite header counts. With 200
    // more bytes the file has 216, less than SQLite's smallest page of 512, so the header is right
    // but no whole page follows.
    QTest::newRow("cut short, restored") << QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\1') << true;
}

void StartupTest::unusableFileGivesWayToTheNewestGoodBackup()
{
    QFETCH(QByteArray, unusable);
    QFETCH(bool, agreed);
    ShopFolder shop;
    QString good;
    {
        const auto store = openDatabase(shop.files.database(), shop.files.backups());
        // This copy is dated a day before the spoiled one written next, so choosing the latest
        // date without reading the copies would pick the wrong one.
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
    // After a yes, the unusable file must lie beside the database under such a name, its bytes
    // unchanged, and the question must already have given that path. After a no, there must be no
    // such file.
    const QStringList aside = QDir(shop.dir.path()).entryList({QStringLiteral("zelvor.db.unusable-*")});
    if (!agreed) {
        QVERIFY(!started.program);
        QCOMPARE(started.exitCode, 1);
        QCOMPARE(test::fileBytes(shop.files.database()), unusable);
        QVERIFY(aside.isEmpty());
        return;
    }
    QVERIFY(started.program);
    QCOMPARE(started.program->store().scalar(QStringLiteral("SELECT suppname FROM suppliermaster")).toString(),
             QStringLiteral("RAM"));
    QCOMPARE(aside.size(), 1);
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
    // This computer cannot tell whether process 4242 on till-2 is still running, so the start has
    // to ask the user.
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
        // When the user declines, the other computer's lock must stay byte for byte and no copy
        // may be taken, since that computer may be at work on the file.
        QCOMPARE(test::fileBytes(shop.files.lock()), lock);
        QVERIFY(shop.backups().isEmpty());
        return;
    }
    QVERIFY(started.program);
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
    QByteArray bytes;
    const QString good = shop.damagePartyTable(bytes);
    // The lock of an ended process is what makes this start follow an unclean end and take a copy.
    // No answer is queued for the question, and the start has to come back without a program.
    shop.leaveLock(endedProcess());

    RecordingMessages messages;
    const auto started = shop.start(messages);
    QVERIFY(!started.program);
    QCOMPARE(messages.questions.size(), 1);
    const QString& question = messages.questions.first();
    QVERIFY2(question.startsWith(QStringLiteral("The database file %1 is damaged: ").arg(shop.files.database())),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("The newest good backup is %1").arg(good)), qPrintable(question));
    QCOMPARE(test::fileBytes(shop.files.database()), bytes);
    QCOMPARE(shop.backups(), QStringList{QFileInfo(good).fileName()});
}

// After a clean end too, damage that opening alone does not read is found before anyone works on
// the file; a start that is answered No changes and creates nothing, beside the file or its copies.
void StartupTest::damageFoundAtACleanStartOffersTheNewestGoodBackup()
{
    ShopFolder shop;
    QByteArray bytes;
    const QString good = shop.damagePartyTable(bytes);
    // With a settings file already there, one written during the start would go unnoticed when the
    // names are compared.
    QFile::remove(shop.files.settings());
    const QStringList before = shop.entries();
    const QStringList copiesBefore = QDir(shop.files.backups()).entryList(QDir::Files | QDir::Hidden);

    RecordingMessages messages;
    messages.answer({false});
    const auto started = shop.start(messages);
    QVERIFY(!started.program);
    QCOMPARE(started.exitCode, 1);
    QCOMPARE(messages.questions.size(), 1);
    const QString& question = messages.questions.first();
    QVERIFY2(question.startsWith(QStringLiteral("The database file %1 is damaged: ").arg(shop.files.database())),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("The newest good backup is %1").arg(good)), qPrintable(question));
    QCOMPARE(test::fileBytes(shop.files.database()), bytes);
    QCOMPARE(shop.entries(), before);
    QCOMPARE(QDir(shop.files.backups()).entryList(QDir::Files | QDir::Hidden), copiesBefore);
}

// A file too large to be checked within the start is checked right after it; the damage found is
// said, and the newest good backup put in place once the program has closed the file.
void StartupTest::damageFoundRightAfterTheStartOfALargeFile()
{
    ShopFolder shop;
    QByteArray bytes;
    const QString good = shop.damagePartyTable(bytes);
    RecordingMessages messages;
    messages.answer({true});
    // With a limit of 0 bytes even this small file counts as too large, so the start succeeds and
    // the check comes later, from the running event loop. That is why the question is polled for
    // below.
    auto started = Program::start(shop.files, messages, {.checkedWithinStartBytes = 0});
    QVERIFY(started.program);
    QVERIFY(started.program->mainWindow().isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(messages.questions.size(), 1, 20000);
    const QString& question = messages.questions.first();
    QVERIFY2(question.startsWith(QStringLiteral("The database file %1 is damaged: ").arg(shop.files.database())),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("The newest good backup is %1").arg(good)), qPrintable(question));
    QTRY_VERIFY(!started.program->mainWindow().isVisible());
    // Asked for a closing copy now, the program must not make one: the list still holds only the
    // good backup.
    started.program->backUp();
    QCOMPARE(shop.backups(), QStringList{QFileInfo(good).fileName()});
    // The files change places only when the program is destroyed, because until then its
    // connection has the database open. The variable messages is declared before started, so it is
    // still alive to receive the closing words.
    started.program.reset();
    QCOMPARE(messages.shown, QStringList{QStringLiteral("The backup %1 is now in the place of %2. Start ZELVOR again to work on it.")
                                             .arg(good, shop.files.database())});
    QCOMPARE(partyIn(shop.files.database()), QStringLiteral("RAM"));
    const QStringList aside = QDir(shop.dir.path()).entryList({QStringLiteral("zelvor.db.unusable-*")});
    QCOMPARE(aside.size(), 1);
}

void StartupTest::soundLargeFileIsCheckedAfterTheStartWithoutAWord()
{
    ShopFolder shop;
    RecordingMessages messages;
    auto started = Program::start(shop.files, messages, {.checkedWithinStartBytes = 0});
    QVERIFY(started.program);
    // The wait runs events and goes 500 ms past the delay, so that the later check of this small
    // file has had its turn before the silence is tested.
    QTest::qWait(kFullCheckDelayMs + 500);
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(messages.questions.isEmpty());
    started.program.reset();
    QCOMPARE(partyIn(shop.files.database()), QStringLiteral("RAM"));
}

void StartupTest::nonFileAtTheDatabasePathIsNamed_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder" << "a folder";
    QTest::newRow("a device") << "device" << "a device";
    QTest::newRow("a named pipe") << "pipe" << "a named pipe";
}

void StartupTest::nonFileAtTheDatabasePathIsNamed()
{
    QFETCH(QString, made);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const ProgramFiles files{dir.path()};
    if (made == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(files.database()));
    else if (made == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), files.database()));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(files.database()).constData(), 0600), 0);
    RecordingMessages messages;
    // Opening a named pipe for reading waits until something opens it for writing. The start must
    // therefore find out what kind of entry it has before opening it, or the pipe's row would
    // hang.
    const auto started = Program::start(files, messages);
    QVERIFY(!started.program);
    QCOMPARE(started.exitCode, 1);
    QCOMPARE(messages.shown,
             QStringList{QStringLiteral("The database %1 is %2, not a database file, so ZELVOR cannot open it. Move it "
                                        "away or rename it, then start ZELVOR again.")
                             .arg(files.database(), kind)});
    // Without QDir::System, pipes and devices would not be listed at all. The entry made by the
    // test must be the only one, so no lock file may be left either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zelvor.db")});
}

// The clock once ran years ahead: the copies it dated are kept, the copy taken now stays beside
// them, and the user is told of them once.
void StartupTest::copiesFromAClockAheadAreToldOfOnceAndKept()
{
    ShopFolder shop;
    const QDateTime ahead(QDate(2099, 6, 1), QTime(9, 0));
    QStringList future;
    {
        const auto store = openDatabase(shop.files.database(), shop.files.backups());
        for (int hour = 0; hour < 3; ++hour) {
            // The three copies are dated an hour apart: 9:00, 10:00 and 11:00. Prepending puts the
            // latest name first, the order in which the list of backups is expected to give them.
            const QString copy = backupDatabase(*store, shop.files.backups(), ahead.addSecs(3600 * hour));
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(ahead, QFileDevice::FileModificationTime));
            future.prepend(QFileInfo(copy).fileName());
        }
    }
    // Two runs on the same folder: the first must name all three copies in one message, the second
    // must say nothing. Each adds a party, since closing an unchanged shop would take no copy.
    for (const QString& party : {QStringLiteral("SITA"), QStringLiteral("GITA")}) {
        RecordingMessages messages;
        auto started = shop.start(messages);
        QVERIFY(started.program);
        started.program->store().exec(QStringLiteral("INSERT INTO suppliermaster (suppname) VALUES (?)"), {party});
        started.program->backUp();
        const QStringList copies = shop.backups();
        QCOMPARE(copies.mid(copies.size() - 3), future);
        // The new copy comes first although the other three carry far later dates, and it must
        // hold the party just added.
        QVERIFY2(partyIn(shop.backup(copies.first())).contains(party), qPrintable(copies.join(QLatin1Char(' '))));
        if (party == QLatin1String("SITA")) {
            QCOMPARE(messages.shown.size(), 1);
            for (const QString& name : future)
                QVERIFY2(messages.shown.first().contains(name), qPrintable(messages.shown.first()));
        } else {
            QCOMPARE(messages.shown, QStringList());
        }
    }
}

void StartupTest::lockInAMissingFolderSaysSo()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("gone"));
    RecordingMessages messages;
    try {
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
    Store(shop.files.database()).exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, trans) VALUES (1, '12/18/2026', 'C')"));
    shop.leaveLock(endedProcess());
    RecordingMessages messages;
    const auto started = shop.start(messages);
    QVERIFY(started.program);
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(messages.questions.isEmpty());
    QCOMPARE(shop.backups().size(), 1);
    const Store copy(shop.backup(shop.backups().first()), Store::Access::ReadOnly);
    // The row was inserted without a datkey, so it shows the order of the steps: in the copy the
    // key is still null, count 1, while in the running database it is filled, count 0. A copy
    // taken after the filling would give 0 in both.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM salesmain WHERE datkey IS NULL")).toInt(), 1);
    QCOMPARE(started.program->store().scalar(QStringLiteral("SELECT count(*) FROM salesmain WHERE datkey IS NULL")).toInt(), 0);
}

void StartupTest::lockLeftByAnEndedRunIsTakenOverWhateverNowHasItsNumber_data()
{
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<QByteArray>("program");
    QTest::newRow("process gone") << endedProcess() << QByteArray("zelvor");
    // Process numbers come round again: a running program that holds no lock on this file now has it.
    QTest::newRow("number now in use") << QCoreApplication::applicationPid()
                                       << QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
}

// No process holds the file's lock: its run ended without closing, and the start takes it over,
// backing the file up first.
void StartupTest::lockLeftByAnEndedRunIsTakenOverWhateverNowHasItsNumber()
{
    QFETCH(qint64, pid);
    QFETCH(QByteArray, program);
    ShopFolder shop;
    shop.leaveLock(pid, {}, program);
    RecordingMessages messages;
    const auto started = shop.start(messages);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('\n')));
    QVERIFY(messages.questions.isEmpty());
    QVERIFY(started.program);
    QCOMPARE(shop.backups().size(), 1);
    QCOMPARE(partyIn(shop.backup(shop.backups().first())), QStringLiteral("RAM"));
    qint64 holder = 0;
    QString host, application;
    QVERIFY(QLockFile(shop.files.lock()).getLockInfo(&holder, &host, &application));
    // In the row with the number now in use, the lock named this process before the start as well.
    // There it is the copy checked above that shows the old lock was recognised as left behind.
    QCOMPARE(holder, QCoreApplication::applicationPid());
    QCOMPARE(host, QSysInfo::machineHostName());
}

void StartupTest::driftedFiguresAreMendedAndToldOnce()
{
    ShopFolder shop;
    {
        const auto store = openDatabase(shop.files.database(), shop.files.backups());
        // In binary floating point 0.1 + 0.2 is 0.30000000000000004, not 0.3. The same sum goes
        // into the amount here and the netamt below, one row in each table, which makes the 2
        // mended rows of the message.
        store->exec(QStringLiteral("INSERT INTO sales (invoice, prodname, qty, rate, amount, trans) VALUES ('1', 'SOAP', 3, 0.1, ?, 'C')"),
                    {0.1 + 0.2});
        store->exec(QStringLiteral("INSERT INTO salesmain (invoice, dat, party, trans, netamt) VALUES (1, '12/18/2026', 'RAM', 'C', ?)"),
                    {0.1 + 0.2});
    }
    {
        RecordingMessages messages;
        auto started = shop.start(messages);
        QVERIFY(started.program);
        QCOMPARE(messages.shown,
                 QStringList{"The stored figures were brought to exact decimals (four places at most), and the voucher "
                             "totals and ledger balances counted again from their rows: 2 rows were mended. The log "
                             "names them."});
        QCOMPARE(started.program->store().scalar(QStringLiteral("SELECT amount || '|' || netamt FROM sales, salesmain")).toString(),
                 QStringLiteral("0.3|0.3"));
    }
    RecordingMessages again;
    auto started = shop.start(again);
    QVERIFY(started.program);
    QCOMPARE(again.shown, QStringList());
}

void StartupTest::closingBacksUpOnlyAChangedShop()
{
    ShopFolder shop;
    // Runs one whole session; an empty party means a session without a change. The program is
    // destroyed when the lambda returns, which frees the lock for the next call. A QVERIFY that
    // fails in here leaves only the lambda, not the test.
    const auto runAndClose = [&shop](const QString& party) {
        RecordingMessages messages;
        auto started = shop.start(messages);
        QVERIFY(started.program);
        if (!party.isEmpty())
            started.program->store().exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (2, ?)"), {party});
        started.program->backUp();
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join(QLatin1Char('\n'))));
    };
    // The number of copies goes 1, 1, 2: the first close takes one because there is none yet, the
    // two unchanged sessions add nothing, and adding SITA brings the second.
    runAndClose({});
    QCOMPARE(shop.backups().size(), 1);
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
    started.program->backUp();
    const QStringList older = shop.backups();
    QCOMPARE(older.size(), 1);
    started.program->store().exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname, address) VALUES (2, 'SITA', ?)"),
                                  {QString(400000, QLatin1Char('a'))});
    {
        // The limit is half the size of the write-ahead log, which holds the address of 400000
        // characters, so a copy that must contain that address cannot be completed. The limit ends
        // with the block, which gives the room back for the last backUp().
        const test::FileSizeLimit full(QFileInfo(shop.files.database() + QStringLiteral("-wal")).size() / 2);
        started.program->backUp();
    }
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.first().startsWith(QLatin1String("The database could not be backed up: Database error ")),
             qPrintable(messages.shown.first()));
    QCOMPARE(QDir(shop.files.backups()).entryList(QDir::Files | QDir::Hidden), older);
    // Once there is room again, the next close takes the copy.
    started.program->backUp();
    QCOMPARE(shop.backups().size(), 2);
    QCOMPARE(partyIn(shop.backup(shop.backups().first())), QStringLiteral("RAM,SITA"));
}

void StartupTest::endSignalClosesTheWindow_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void StartupTest::endSignalClosesTheWindow()
{
    QFETCH(int, signal);
    ShopFolder shop;
    RecordingMessages messages;
    auto started = shop.start(messages);
    QVERIFY(started.program);
    // This must exist before the signal is raised: by default SIGTERM and SIGHUP end the process,
    // and the test with it.
    EndRequests ends;
    connect(&ends, &EndRequests::requested, &started.program->mainWindow(), &QWidget::close);
    QVERIFY(started.program->mainWindow().isVisible());
    std::raise(signal);
    // The window closes only once the event loop has passed the request on, so its state is polled
    // and not read straight after the signal.
    QTRY_VERIFY(!started.program->mainWindow().isVisible());
    QVERIFY(ends.received());
}

void StartupTest::closingStopsTheFullCheck_data()
{
    QTest::addColumn<int>("runningMs");
    // Closed before the check's connection was even open.
    QTest::newRow("closed at once") << 0;
    QTest::newRow("closed amid the check") << 50;
}

// The program closed right after its start waits for no check of a large file.
void StartupTest::closingStopsTheFullCheck()
{
    QFETCH(int, runningMs);
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelvor.db"));
    {
        const auto store = createDatabase(database);
        // Makes 300000 rows, each address being 60 letters a followed by the row's number. With
        // the index built on the addresses below, there is enough for a full check to read that
        // its time can be measured.
        store->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                                   "INSERT INTO suppliermaster (ID, suppname, address) "
                                   "SELECT i, 'PARTY ' || i, printf('%.60c', 'a') || i FROM n"));
        store->exec(QStringLiteral("CREATE INDEX suppliers_by_address ON suppliermaster (address)"));
    }
    QElapsedTimer clock;
    clock.start();
    QVERIFY(damageIn(database, Store::Access::ReadOnly, Check::Full).isEmpty());
    const qint64 wholeCheckMs = clock.elapsed();
    auto check = std::make_unique<LaterCheck>(database);
    QThread::msleep(ulong(runningMs));
    clock.restart();
    check.reset();
    const qint64 closingMs = clock.elapsed();
    // Closing must take less than a quarter of the time of the whole check: if that takes 800 ms,
    // under 200 ms. Both are measured on the same file and machine, so the ratio holds on slow and
    // fast computers, where a fixed limit might not.
    QVERIFY2(closingMs * 4 < wholeCheckMs, qPrintable(QStringLiteral("closing waited %1 ms; the whole check takes %2 ms")
                                                          .arg(closingMs).arg(wholeCheckMs)));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
