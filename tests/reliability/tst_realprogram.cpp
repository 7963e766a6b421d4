#include "invariants.h"
#include "shop.h"

#include "store/backup.h"
#include "store/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <sys/stat.h>

using namespace zelvor;
using namespace zelvor::test;

namespace {

constexpr int kRounds = 4;

quint32 seedWanted()
{
    bool ok = false;
    const quint32 seed = quint32(qEnvironmentVariableIntValue("ZELVOR_PROGRAM_SEED", &ok));
    return ok ? seed : QRandomGenerator::global()->generate() % 1000000;
}

// A portable shop folder: the built program copied into it, beside an empty database.
struct PortableShop {
    PortableShop()
    {
        QVERIFY(QFile::copy(QStringLiteral(ZELVOR_PROGRAM), program()));
        createDatabase(database());
    }
    QString program() const { return dir.filePath(QStringLiteral("zelvor")); }
    QString database() const { return dir.filePath(QStringLiteral("zelvor.db")); }
    QString lock() const { return dir.filePath(QStringLiteral("zelvor.db.lock")); }
    QString backups() const { return dir.filePath(QStringLiteral("backups")); }

    // Starts the program and waits until it holds the lock: from then on it closes on SIGTERM.
    bool start(QProcess& run, const QStringList& arguments) const
    {
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(program(), arguments);
        if (!run.waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            qint64 pid = 0;
            QString host, application;
            // The process id must match: a killed run can leave its lock file behind, and the old
            // id must not pass for the new start.
            if (QLockFile(lock()).getLockInfo(&pid, &host, &application) && pid == run.processId())
                return true;
            QThread::msleep(1);
        }
        return false;
    }

    QTemporaryDir dir;
};

// Waits until the first voucher line is committed.
bool postingBegun(const QString& database)
{
    const Store watch(database, Store::Access::ReadOnly);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        if (watch.scalar(QStringLiteral("select count(*) from purchase")).toInt() > 0)
            return true;
        QThread::msleep(2);
    }
    return false;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files the program made that others could read.
QStringList readableByOthers(const QString& folder)
{
    QStringList open;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // The program was copied in by the test and not made by the run, so its permissions are
        // not judged.
        if (entry.fileName() == QLatin1String("zelvor"))
            continue;
        struct stat status = {};
        ::stat(QFile::encodeName(entry.filePath()).constData(), &status);
        // Any group or other bit counts, write and execute included. A file with mode 644 is
        // listed as its name followed by 644.
        if (status.st_mode & (S_IRWXG | S_IRWXO))
            open << QStringLiteral("%1 %2").arg(entry.fileName()).arg(status.st_mode & 0777, 0, 8);
        if (entry.isDir())
            open << readableByOthers(entry.filePath());
    }
    return open;
}

} // namespace

class RealProgramTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWhilePostingStartsCleanWithABackup();
    void endSignalEndsAStartWaitingOnAQuestion_data();
    void endSignalEndsAStartWaitingOnAQuestion();
    void startEndedOnceShownLeavesTheShopClosed();
    void startLoadsNoImagePlugin();
    void secondCopyIsRefusedWhileTheFirstRuns_data();
    void secondCopyIsRefusedWhileTheFirstRuns();
};

// The sample shop is posted voucher by voucher, as the counter would: a kill lands amid them.
void RealProgramTest::killedWhilePostingStartsCleanWithABackup()
{
    const quint32 seed = seedWanted();
    qInfo("seed %u (replay with ZELVOR_PROGRAM_SEED=%u)", seed, seed);
    QRandomGenerator random(seed);
    for (int round = 1; round <= kRounds; ++round) {
        const QString where = QStringLiteral("seed %1, round %2: ").arg(seed).arg(round);
        // Each round has a new temporary folder, so the rounds share no database, lock or backups.
        PortableShop shop;
        QProcess posting;
        QVERIFY2(shop.start(posting, {QStringLiteral("--sample-shop")}), qPrintable(where + QStringLiteral("did not start")));
        QVERIFY2(postingBegun(shop.database()), qPrintable(where + QStringLiteral("posted nothing")));
        // Waits 0 to 499 ms, so the kill can strike at a different point each round.
        QThread::msleep(ulong(random.bounded(500)));
        // On Unix this is SIGKILL: the program gets no chance to finish a transaction or remove
        // its lock.
        posting.kill();
        posting.waitForFinished();
        // No backup may exist yet, so the single copy found later must come from the second run.
        QVERIFY(!QFile::exists(shop.backups()) || backupsIn(shop.backups()).isEmpty());

        QProcess again;
        QVERIFY2(shop.start(again, {}), qPrintable(where + QStringLiteral("did not start again")));
        ::kill(pid_t(again.processId()), SIGTERM);
        QVERIFY2(again.waitForFinished(30000), qPrintable(where + QStringLiteral("did not close on SIGTERM")));
        // Exit code 0: the start found no lock held and showed no message, and the close was clean.
        QCOMPARE(again.exitStatus(), QProcess::NormalExit);
        QCOMPARE(again.exitCode(), 0);
        QVERIFY2(!QFile::exists(shop.lock()), qPrintable(where + QStringLiteral("the lock was left behind")));

        const QStringList copies = backupsIn(shop.backups());
        QCOMPARE(copies.size(), 1);
        const Store stored(shop.database(), Store::Access::ReadOnly);
        const Store copy(QDir(shop.backups()).filePath(copies.first()), Store::Access::ReadOnly);
        QCOMPARE(storedProblems(stored, StockRule::MatchesLines), QStringList());
        // The second run is given nothing to post, so its backup must hold the same rows as the
        // database.
        QCOMPARE(everyRow(copy), everyRow(stored));
        QCOMPARE(readableByOthers(shop.dir.path()), QStringList());
        qInfo("%s%d sales and %d purchase lines stored", qPrintable(where),
              stored.scalar(QStringLiteral("select count(*) from sales")).toInt(),
              stored.scalar(QStringLiteral("select count(*) from purchase")).toInt());
    }
}

void RealProgramTest::endSignalEndsAStartWaitingOnAQuestion_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A start that asks whether to create the database, and is told to end instead: the question is
// answered No, nothing is created, and the program ends.
void RealProgramTest::endSignalEndsAStartWaitingOnAQuestion()
{
    QFETCH(int, signal);
    PortableShop shop;
    QVERIFY(QFile::remove(shop.database()));
    QProcess asking;
    QVERIFY(shop.start(asking, {}));
    const QString log = shop.dir.filePath(QStringLiteral("zelvor.log"));
    QTRY_VERIFY_WITH_TIMEOUT(readAll(log).contains("asked: There is no database"), 20000);
    ::kill(pid_t(asking.processId()), signal);
    QVERIFY2(asking.waitForFinished(10000), "the program did not end on the signal");
    QCOMPARE(asking.exitStatus(), QProcess::NormalExit);
    QVERIFY(readAll(log).contains("Answered No"));
    QCOMPARE(QDir(shop.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("zelvor"), QStringLiteral("zelvor.log")}));
}

// The program ends at once after a start that only showed the Sales screen: the file is closed
// with its journal taken in and removed, the lock let go, and the next start finds a clean end.
void RealProgramTest::startEndedOnceShownLeavesTheShopClosed()
{
    PortableShop shop;
    for (int run = 1; run <= 2; ++run) {
        QProcess shown;
        shown.setProcessChannelMode(QProcess::ForwardedChannels);
        shown.start(shop.program(), {QStringLiteral("--quit-when-shown")});
        QVERIFY2(shown.waitForFinished(30000), "the program did not end once shown");
        QCOMPARE(shown.exitStatus(), QProcess::NormalExit);
        QCOMPARE(shown.exitCode(), 0);
        QCOMPARE(QDir(shop.dir.path()).entryList({QStringLiteral("zelvor.db*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("zelvor.db")});
    }
    // No start took the last one for an unclean end, so none copied the file first.
    QVERIFY(!QFile::exists(shop.backups()) || backupsIn(shop.backups()).isEmpty());
}

// The first window needs no picture but the program's own PNG icon: the start loads no image
// plugin, each a library read from disk and linked, and some pulling in more.
void RealProgramTest::startLoadsNoImagePlugin()
{
    PortableShop shop;
    QProcess shown;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    shown.setProcessEnvironment(environment);
    shown.start(shop.program(), {QStringLiteral("--quit-when-shown")});
    QVERIFY2(shown.waitForFinished(30000), "the program did not end once shown");
    QCOMPARE(shown.exitCode(), 0);
    const QList<QByteArray> said = shown.readAllStandardError().split('\n');
    QStringList loaded;
    for (const QByteArray& line : said) {
        if (line.contains("loaded library"))
            loaded << QString::fromUtf8(line);
    }
    // Plugins are told of: the display's own is among them.
    QVERIFY2(loaded.filter(QStringLiteral("/platforms/")).size() == 1, qPrintable(loaded.join('\n')));
    QCOMPARE(loaded.filter(QStringLiteral("/imageformats/")), QStringList());
}

void RealProgramTest::secondCopyIsRefusedWhileTheFirstRuns_data()
{
    QTest::addColumn<int>("firstEndsBy");
    QTest::newRow("first closed") << SIGTERM;
    QTest::newRow("first killed") << SIGKILL;
}

// Two processes on one shop folder: the second is refused, naming the first, until the first has
// ended, however it ended.
void RealProgramTest::secondCopyIsRefusedWhileTheFirstRuns()
{
    QFETCH(int, firstEndsBy);
    PortableShop shop;
    QProcess first;
    QVERIFY(shop.start(first, {}));
    const QByteArray lockedByFirst = readAll(shop.lock());

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(shop.program(), {});
    const QString log = shop.dir.filePath(QStringLiteral("zelvor.log"));
    const QByteArray refusal = QStringLiteral("showed: ZELVOR is already running on the database %1 (process %2 on this computer).")
                                   .arg(shop.database())
                                   .arg(first.processId())
                                   .toUtf8();
    QTRY_VERIFY_WITH_TIMEOUT(readAll(log).contains(refusal), 20000);
    ::kill(pid_t(second.processId()), SIGTERM);
    QVERIFY2(second.waitForFinished(10000), "the refused copy did not end");
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(readAll(shop.lock()), lockedByFirst);

    ::kill(pid_t(first.processId()), firstEndsBy);
    QVERIFY(first.waitForFinished(30000));
    // A killed run leaves its lock file, the mark that it did not close.
    QCOMPARE(QFile::exists(shop.lock()), firstEndsBy == SIGKILL);

    QProcess third;
    QVERIFY2(shop.start(third, {}), "the copy after the first did not start");
    ::kill(pid_t(third.processId()), SIGTERM);
    QVERIFY(third.waitForFinished(30000));
    QCOMPARE(third.exitStatus(), QProcess::NormalExit);
    QCOMPARE(third.exitCode(), 0);
    QVERIFY(!QFile::exists(shop.lock()));
}

// The test itself needs no GUI application, as the screens belong to the child process.
QTEST_GUILESS_MAIN(RealProgramTest)
#include "tst_realprogram.moc"
