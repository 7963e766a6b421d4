// The log: what support can read after a clerk's message box is closed.
#include "log/log.h"
#include "log/logfile.h"
#include "screens/common/forms.h"
#include "screens/common/screen.h"
#include "screens/masters/companycontrols.h"
#include "shell/loggedmessages.h"
#include "shell/mainwindow.h"
#include "store/database.h"
#include "store/dberror.h"
#include "store/schema.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::companyctl;

namespace {

// The tests that call hide() register this text with the log, so finding it in the file means the
// masking failed.
const QString kPassword = QStringLiteral("quvexmo7254");

// Gives an empty string when the file cannot be opened, so a poll that runs before the log exists
// sees no match instead of failing.
QString contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Each test works in a temporary folder of its own. The first four create a LogFile inside an
// inner block and read the file only after that block has ended, so what they check is what
// remains once the log object is gone.
class LogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void databaseErrorIsLoggedWithItsStatementAndScreen();
    void questionsAreLoggedWithTheirAnswers();
    void passwordNeverReachesTheLog();
    void logIsRotatedBySize();
    void startedProgramLogsEngineFileAndSchema();
};

void LogTest::databaseErrorIsLoggedWithItsStatementAndScreen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.log"));
    TestContext fixture;
    // Makes the save fail in the store, which is what produces both the database error and the box
    // shown to the clerk.
    fixture.db.failInserts(QStringLiteral("companymaster"));
    // Wraps the fixture's messages: a text passes through the logging layer and still ends up in
    // fixture.messages.shown, where the test can compare the two.
    LoggedMessages messages(fixture.messages);
    AppContext context{fixture.db.store(), messages, fixture.dates, fixture.printer, nullptr};
    MainWindow window(context, allScreens());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    {
        LogFile log(path);
        log.hide(kPassword);
        Screen* company = window.showScreen(kCompanyMasterForm);
        QTest::keyClicks(control<QWidget>(company, kCode), QStringLiteral("hul"));
        QTest::keyClicks(control<QWidget>(company, kName), QStringLiteral("hindustan lever"));
        control<QPushButton>(company, kSave)->click();
    }
    // Must come before the calls to first() below: a failed QCOMPARE leaves the test, so the list
    // is known to hold one text when it is read.
    QCOMPARE(fixture.messages.shown.size(), 1);
    const QString logged = contents(path);
    // The same text is expected twice in the log, once here as the database's warning and once
    // further down as what the named screen showed.
    QVERIFY2(logged.contains(QLatin1String("warning zelvor.database: ") + fixture.messages.shown.first()), qPrintable(logged));
    QVERIFY2(logged.contains(QLatin1String("insert into companymaster ("), Qt::CaseInsensitive), qPrintable(logged));
    QVERIFY2(logged.contains(QLatin1String("Company Master (Form17) showed: ") + fixture.messages.shown.first()),
             qPrintable(logged));
    // The typed values went into the statement as bound values, and stay out of the log.
    QVERIFY2(!logged.contains(QLatin1String("HINDUSTAN")), qPrintable(logged));
    QVERIFY(!logged.contains(kPassword));
}

void LogTest::questionsAreLoggedWithTheirAnswers()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.log"));
    TestContext fixture;
    LoggedMessages messages(fixture.messages);
    AppContext context{fixture.db.store(), messages, fixture.dates, fixture.printer, nullptr};
    MainWindow window(context, allScreens());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The open screen supplies the "Sales (Form11)" that the first logged line must carry.
    window.showScreen(kSalesForm);
    // The queued answers are the opposite of the defaults: the question defaulting to No gets Yes,
    // and the one defaulting to Yes gets No. A logged answer that merely repeated the default
    // would therefore be caught.
    fixture.messages.answer({true, false});
    {
        LogFile log(path);
        QVERIFY(messages.ask(QStringLiteral("Cancel this invoice?"), Messages::Default::No));
        QVERIFY(!messages.ask(QStringLiteral("Settle this invoice?"), Messages::Default::Yes));
    }
    QCOMPARE(fixture.messages.questions, (QStringList{"Cancel this invoice?", "Settle this invoice?"}));
    // Each question's default reaches the box that shows it.
    QCOMPARE(fixture.messages.askedDefaultNo, QStringList{"Cancel this invoice?"});
    const QStringList lines = contents(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two lines for each question: 0 and 2 ask, 1 and 3 answer. The empty piece after the last
    // newline is dropped by SkipEmptyParts and does not count.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines.at(0).endsWith(QLatin1String("zelvor.message: Sales (Form11) asked: Cancel this invoice?")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).endsWith(QLatin1String("Answered Yes")), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(3).endsWith(QLatin1String("Answered No")), qPrintable(lines.at(3)));
}

void LogTest::passwordNeverReachesTheLog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.log"));
    {
        LogFile log(path);
        // Comes before anything is written, because both entries below contain the password.
        log.hide(kPassword);
        // As a database server might refuse a connection, naming what it was given.
        const DbError refused(QStringLiteral("28P01"), QStringLiteral("password %1 refused").arg(kPassword),
                              QStringLiteral("connect"));
        // QDebug puts quotes around a QString, so the masked value is expected as "****" with its
        // quotes, while the password inside the error text above is masked without them.
        qCInfo(logStart) << "opening with" << kPassword;
    }
    const QString logged = contents(path);
    // Nothing is done with the DbError except constructing it, so this line shows that
    // construction alone writes the entry.
    QVERIFY2(logged.contains(QLatin1String("Database error 28P01: password **** refused in the statement: connect")),
             qPrintable(logged));
    QVERIFY2(logged.contains(QLatin1String("info zelvor.start: opening with \"****\"")), qPrintable(logged));
    QVERIFY(!logged.contains(kPassword));
    // Masks out all but the two read bits for group and others; an empty result means that neither
    // may read the file.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

void LogTest::logIsRotatedBySize()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.log"));
    {
        // The second argument is the size limit in bytes that both files are held to below.
        LogFile log(path, 1000);
        // The number is padded to three digits, so each copy has a distinct text of fixed width. A
        // line takes at least the 29 bytes of "info zelvor.backup: copy 060" and its newline, so
        // 60 lines need at least 1740 bytes and cannot fit in one file of 1000.
        for (int i = 1; i <= 60; ++i)
            qCInfo(logBackup).noquote() << QStringLiteral("copy %1").arg(i, 3, 10, QLatin1Char('0'));
    }
    // Exactly one older file is kept, however often the limit was reached.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"zelvor.log", "zelvor.log.1"}));
    const QString newest = contents(path);
    const QString older = contents(path + QStringLiteral(".1"));
    QVERIFY(QFileInfo(path).size() <= 1000);
    QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() <= 1000);
    QVERIFY2(newest.endsWith(QLatin1String("info zelvor.backup: copy 060\n")), qPrintable(newest));
    // The older file ends where the newer begins.
    const int firstNew = newest.section(QLatin1String("copy "), 1, 1).left(3).toInt();
    // section() takes the text between the first and second "copy ", and left(3) its number. If
    // the newer file began with copy 041, firstNew would be 41 and the older file would have to
    // contain copy 040, so no line is lost at the change of files.
    QVERIFY2(older.contains(QStringLiteral("copy %1\n").arg(firstNew - 1, 3, 10, QLatin1Char('0'))), qPrintable(older));
    // The oldest lines are gone, which shows that more than one rotation took place.
    QVERIFY(!older.contains(QLatin1String("copy 001\n")));
}

void LogTest::startedProgramLogsEngineFileAndSchema()
{
    // A portable copy of the program, started on a shop of its own.
    QTemporaryDir dir;
    // The program, its database and its log share this folder, so the run touches nothing outside
    // it.
    const QString program = dir.filePath(QStringLiteral("zelvor"));
    QVERIFY(QFile::copy(QStringLiteral(ZELVOR_PROGRAM), program));
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    QProcess running;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the program open its windows without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    running.setProcessEnvironment(environment);
    running.start(program, {});
    QVERIFY(running.waitForStarted());
    const QString path = dir.filePath(QStringLiteral("zelvor.log"));
    // The program keeps running after it has started, so the log is polled while it is being
    // written, for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(contents(path).contains(QLatin1String("schema version")), 20000);
    // Killing gives the program no chance to close its log, so the lines checked below must
    // already have reached the file.
    running.kill();
    running.waitForFinished();
    const QString logged = contents(path);
    QVERIFY2(logged.contains(QStringLiteral("opened the QSQLITE database %1, schema version %2\n")
                                 .arg(dir.filePath(QStringLiteral("zelvor.db")))
                                 .arg(schemaVersion())),
             qPrintable(logged));
    QVERIFY(logged.contains(QStringLiteral("zelvor %1").arg(QStringLiteral(ZELVOR_VERSION))));
    QVERIFY(!logged.contains(kPassword));
}

QTEST_MAIN(LogTest)
#include "tst_log.moc"
