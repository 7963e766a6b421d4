#include "store/backup.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace zelvor;
using zelvor::test::TestDb;

namespace {

// What another program on the computer finds in the shop file: the first value of sql.
QString anotherProgramReads(const QString& database, const QString& sql)
{
    QProcess reader;
    reader.start(QStringLiteral(ZELVOR_OTHER_READER), {database, sql});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(reader.readAllStandardError());
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

} // namespace

// The shop file while the program works on it, and another program reading it meanwhile (the
// engine's own command, a copy script): the engine's locks on the file tell that program that the
// file is in use, so that it leaves the journal files that hold the latest sales in place.
class FileLockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBackupLeavesTheFileLockedForOtherPrograms_data();
    void aBackupLeavesTheFileLockedForOtherPrograms();
};

void FileLockTest::aBackupLeavesTheFileLockedForOtherPrograms_data()
{
    QTest::addColumn<bool>("ownConnection");
    QTest::addColumn<bool>("anotherReading");
    // The file copied as it lies, on the connection at work (before an upgrade).
    QTest::newRow("the working connection, the file alone") << false << false;
    // As the closing copy is made: on a connection of its own, in the same program.
    QTest::newRow("a connection of its own, the file alone") << true << false;
    // The journal cannot be folded in: the pages are copied through the engine.
    QTest::newRow("the working connection, another reading") << false << true;
}

void FileLockTest::aBackupLeavesTheFileLockedForOtherPrograms()
{
    QFETCH(bool, ownConnection);
    QFETCH(bool, anotherReading);
    TestDb db;
    const std::unique_ptr<Store> reader = db.connect();
    if (anotherReading) {
        QVERIFY(reader->database().transaction());
        QCOMPARE(reader->scalar(QStringLiteral("SELECT count(*) FROM salesmain")).toInt(), 0);
    }
    db.exec(QStringLiteral("INSERT INTO salesmain (invoice, party, trans, netamt) VALUES (1, 'RAM', 'C', 37.5)"));
    const QString folder = db.folder() + QStringLiteral("/backups");
    backupDatabase(ownConnection ? *db.connect() : db.store(), folder, QDateTime(QDate(2026, 12, 18), QTime(18, 0)));
    if (anotherReading)
        QVERIFY(reader->database().commit());

    QCOMPARE(anotherProgramReads(db.path(), QStringLiteral("SELECT count(*) FROM salesmain")), QStringLiteral("1"));
    QVERIFY2(QFile::exists(db.path() + QStringLiteral("-wal")), "the other program removed the journal of a file in use");
    // A sale made after the other program has gone reaches the file as every reader sees it.
    db.exec(QStringLiteral("INSERT INTO salesmain (invoice, party, trans, netamt) VALUES (2, 'SITA', 'C', 12)"));
    QCOMPARE(anotherProgramReads(db.path(), QStringLiteral("SELECT count(*) FROM salesmain")), QStringLiteral("2"));
}

QTEST_GUILESS_MAIN(FileLockTest)
#include "tst_filelock.moc"
