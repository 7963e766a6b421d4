#include "crashmodel.h"
#include "invariants.h"
#include "journal.h"

#include "store/backup.h"
#include "store/database.h"
#include "store/store.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace zelvor;

namespace {

// ./test kills the driver 200 times; ZELVOR_CRASH_KILLS asks for a longer run, ZELVOR_CRASH_SEED
// replays one (a round's seed: the first round's seed plus its number, counted from 0).
int killsWanted()
{
    bool ok = false;
    const int kills = qEnvironmentVariableIntValue("ZELVOR_CRASH_KILLS", &ok);
    return ok && kills > 0 ? kills : 200;
}

quint32 seedWanted()
{
    bool ok = false;
    const quint32 seed = quint32(qEnvironmentVariableIntValue("ZELVOR_CRASH_SEED", &ok));
    return ok ? seed : QRandomGenerator::global()->generate() % 1000000;
}

QVector<crash::CrashAction> actionsOf(const QVector<crash::JournalEntry>& entries, bool withPending)
{
    QVector<crash::CrashAction> actions;
    for (const crash::JournalEntry& entry : entries) {
        if (entry.done || (withPending && &entry == &entries.last()))
            actions << entry.action;
    }
    return actions;
}

constexpr int kKillsPerRound = 200;
constexpr int kBackupKills = 100;

// What lies in a backups folder besides its finished copies.
QStringList strayIn(const QString& folder)
{
    QStringList stray = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& copy : backupsIn(folder))
        stray.removeAll(copy);
    return stray;
}

struct Figures {
    int kills = 0;
    int committed = 0;
    int lastCommittedUnrecorded = 0;
    int lastRolledBack = 0;
};

} // namespace

class CrashTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKillLeavesWholeData_data();
    void everyKillLeavesWholeData();
    void killsDuringBackupsLeaveNothingStray();

private:
    // Runs the driver until it has started, lets it post for a moment and kills it.
    bool runAndKill(const QStringList& arguments, int milliseconds, QString& failure);
    // Checks the file the killed driver left; settles whether its last action committed.
    bool check(const QString& database, const QString& journal, Figures& figures, QString& failure);
};

bool CrashTest::runAndKill(const QStringList& arguments, int milliseconds, QString& failure)
{
    QProcess driver;
    driver.start(QStringLiteral(ZELVOR_CRASHDRIVER), arguments);
    // A loaded machine can take long over the first action's writes.
    if (!driver.waitForReadyRead(60000) || !driver.readLine().startsWith("ready")) {
        driver.kill();
        driver.waitForFinished();
        failure = QStringLiteral("the driver did not start: ") + QString::fromUtf8(driver.readAllStandardError());
        return false;
    }
    QThread::msleep(ulong(milliseconds));
    driver.kill();
    driver.waitForFinished();
    if (driver.exitStatus() != QProcess::CrashExit) {
        failure = QStringLiteral("the driver stopped on its own: ") + QString::fromUtf8(driver.readAllStandardError());
        return false;
    }
    return true;
}

bool CrashTest::check(const QString& database, const QString& journal, Figures& figures, QString& failure)
{
    const Store store(database);
    const QStringList problems = test::storedProblems(store, test::StockRule::MatchesLines);
    if (!problems.isEmpty()) {
        failure = problems.join(QLatin1Char('\n'));
        return false;
    }
    const QVector<crash::JournalEntry> entries = crash::readJournal(journal);
    const QStringList stored = test::storedDump(store);
    const bool pending = !entries.isEmpty() && !entries.last().done;
    if (stored == test::expectedDump(actionsOf(entries, false))) {
        figures.lastRolledBack += pending ? 1 : 0;
    } else if (pending && stored == test::expectedDump(actionsOf(entries, true))) {
        // Killed between the commit and its record: the action is whole, so record it now.
        crash::JournalWriter(journal).done(entries.last().number);
        ++figures.lastCommittedUnrecorded;
    } else {
        const QStringList expected = test::expectedDump(actionsOf(entries, true));
        QStringList extra, missing;
        for (const QString& row : stored)
            if (!expected.contains(row))
                extra << row;
        for (const QString& row : expected)
            if (!stored.contains(row))
                missing << row;
        failure = QStringLiteral("the stored vouchers and ledger differ from the journal\nstored, not expected:\n%1\n"
                                 "expected, not stored:\n%2")
                      .arg(extra.join(QLatin1Char('\n')), missing.join(QLatin1Char('\n')));
        return false;
    }
    figures.committed = int(actionsOf(crash::readJournal(journal), false).size());
    return true;
}

// A long run goes in rounds of 200 kills, each on a database of its own, so that no round
// outlasts the test's time limit and the checks stay quick.
void CrashTest::everyKillLeavesWholeData_data()
{
    QTest::addColumn<int>("kills");
    QTest::addColumn<quint32>("seed");
    const quint32 seed = seedWanted();
    for (int done = 0, round = 0; done < killsWanted(); done += kKillsPerRound, ++round) {
        QTest::addRow("kills %d to %d", done + 1, std::min(done + kKillsPerRound, killsWanted()))
            << std::min(kKillsPerRound, killsWanted() - done) << seed + quint32(round);
    }
}

void CrashTest::everyKillLeavesWholeData()
{
    QFETCH(int, kills);
    QFETCH(quint32, seed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("zelvor.db"));
    const QString journal = dir.filePath(QStringLiteral("journal.txt"));
    QRandomGenerator random(seed);
    Figures figures;
    for (int run = 0; run < kills; ++run) {
        QString failure;
        const QStringList arguments{database, journal, QString::number(seed * 7919u + quint32(run))};
        // Most kills land within a few actions; now and then one posts for longer.
        const int milliseconds = random.bounded(10) == 0 ? random.bounded(200) : random.bounded(30);
        if (!runAndKill(arguments, milliseconds, failure) || !check(database, journal, figures, failure))
            QFAIL(qPrintable(QStringLiteral("seed %1 (ZELVOR_CRASH_SEED), kill %2: %3").arg(seed).arg(run + 1).arg(failure)));
        ++figures.kills;
    }
    qInfo("seed %u: %d kills survived, %d actions committed; the last action had committed without its record "
          "%d times and was rolled back %d times",
          seed, figures.kills, figures.committed, figures.lastCommittedUnrecorded, figures.lastRolledBack);
    // Each run commits at least one action before it is killed.
    QVERIFY(figures.committed >= kills);
}

// A kill amid a copy leaves its partial files; the next copy clears them, so none piles up.
void CrashTest::killsDuringBackupsLeaveNothingStray()
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelvor.db"));
    const QString backups = dir.filePath(QStringLiteral("backups"));
    {
        // Some megabytes, so that a copy takes long enough for kills to land amid it.
        const auto store = createDatabase(database);
        Transaction transaction(*store);
        for (int n = 1; n <= 4000; ++n)
            store->exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname, address) VALUES (?, ?, ?)"),
                        {n, QStringLiteral("PARTY %1").arg(n), QString(1000, QLatin1Char('a' + n % 26))});
        transaction.commit();
    }
    const quint32 seed = seedWanted();
    QRandomGenerator random(seed);
    int amidACopy = 0;
    qsizetype mostStray = 0;
    for (int kill = 1; kill <= kBackupKills; ++kill) {
        QProcess driver;
        driver.start(QStringLiteral(ZELVOR_CRASHDRIVER), {QStringLiteral("--backups"), database});
        QVERIFY2(driver.waitForReadyRead(60000) && driver.readLine().startsWith("ready"),
                 qPrintable(QStringLiteral("kill %1: the driver did not start: %2").arg(kill).arg(QString::fromUtf8(driver.readAllStandardError()))));
        QThread::msleep(ulong(random.bounded(40)));
        driver.kill();
        driver.waitForFinished();
        const qsizetype stray = strayIn(backups).size();
        amidACopy += stray > 0 ? 1 : 0;
        mostStray = std::max(mostStray, stray);
    }
    backupDatabase(Store(database, Store::Access::ReadOnly), backups, QDateTime::currentDateTime());
    qInfo("seed %u: %d of %d kills landed amid a copy, leaving at most %lld partial files", seed, amidACopy, kBackupKills,
          qlonglong(mostStray));
    QVERIFY(amidACopy > 0);
    QCOMPARE(strayIn(backups), QStringList());
    QVERIFY(!backupsIn(backups).isEmpty());
}

QTEST_GUILESS_MAIN(CrashTest)
#include "tst_crash.moc"
