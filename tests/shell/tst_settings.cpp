// The settings file read strictly where it names a server, the password command, an owner-only file
// whenever the program writes it, and the commands that refuse while another copy holds the shop.
#include "shell/databaselock.h"
#include "shell/settings.h"
#include "shell/tablecommands.h"
#include "store/database.h"
#include "core/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace zelvor;

namespace {

// Carries its own section header, so whatever a test puts in [General] has to come before it. It
// holds no password, because loadSettings takes that from [General].
const QByteArray kServerLines = "[server]\nhost=192.168.1.10\nport=5432\ndatabase=zelvor\nuser=zelvor\n";

// Returns void because QVERIFY leaves through a bare return. The mode is set after the write, so
// it doesn't depend on the umask of the machine running the tests. Without a third argument the
// file ends at 0600.
void writeFile(const QString& path, const QByteArray& text, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    QVERIFY(QFile::setPermissions(path, permissions));
}

QByteArray fileText(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty result as an empty file, so callers compare
    // against text that isn't empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int modeOf(const QString& path)
{
    struct stat info {};
    // The mask drops the file type bits and leaves the nine permission bits, so a plain 0644 file
    // gives 0644. A failed stat gives -1, which matches no mode a test expects.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// The refusal loadSettings gives, empty when it reads the file.
QString refusal(const QString& path)
{
    // Only UserError counts as a refusal. An exception of another type passes through and fails
    // the test, instead of being mistaken for a message to the user.
    try {
        loadSettings(path);
        return {};
    } catch (const UserError& error) {
        return error.text();
    }
}

// As mode bits this is 0644. Tests start from it so that a later 0600 can only come from the
// program narrowing the file.
const QFile::Permissions kWorldReadable =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

// Qt Test calls each private slot by name, and a slot ending in _data supplies the rows for the
// slot it is named after. Each test works in its own temporary folder, so the order of the slots
// carries no meaning.
class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anyPasswordReadsBackAsStored_data();
    void anyPasswordReadsBackAsStored();
    void handWrittenQuotedPasswordIsRead();
    void misreadValueIsNamedNotShown_data();
    void misreadValueIsNamedNotShown();
    void brokenServerSectionEndsTheStart_data();
    void brokenServerSectionEndsTheStart();
    void fileWithoutServerReadsAsBefore();
    void rewrittenFileIsOwnerOnly();
    void unchangedValueLeavesTheFileAsItIs();
    void unreadableLineIsNotLostByARewrite();
    void passwordCommandReadsStandardInput();
    void commandsRefuseWhileTheShopIsOpen_data();
    void commandsRefuseWhileTheShopIsOpen();
};

void SettingsTest::anyPasswordReadsBackAsStored_data()
{
    // The column name and type must match the QFETCH in the test. Each row is a password that Qt's
    // ini format would change if it stood bare: a comma splits it into a list, a semicolon cuts it
    // off, and outer spaces are trimmed.
    QTest::addColumn<QString>("password");
    QTest::newRow("double quote") << QStringLiteral("ab\"cd");
    QTest::newRow("comma") << QStringLiteral("a,b");
    QTest::newRow("semicolon") << QStringLiteral("a;b");
    // The password is the five characters a, backslash, 2, 4, b. Read bare, \24 is an octal escape
    // for character 20, and three characters would come back.
    QTest::newRow("backslash and digits") << QStringLiteral("a\\24b");
    QTest::newRow("hash") << QStringLiteral("#ab");
    QTest::newRow("equals") << QStringLiteral("a=b");
    QTest::newRow("spaces") << QStringLiteral(" a b ");
    // Starts and ends with a quote and has two backslashes right before the last one, where a
    // wrong order of escaping would show. The ä adds a character outside ASCII.
    QTest::newRow("all of them") << QStringLiteral("\" , ; \\ # = ä\\\\\"");
}

void SettingsTest::anyPasswordReadsBackAsStored()
{
    QFETCH(QString, password);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    // The extra dateformat and the wide mode are there for the checks below: storing a password
    // must keep the other values and still narrow the file to 0600.
    writeFile(path, "[General]\ndateformat=dd/MM/yyyy\n" + kServerLines, kWorldReadable);
    storeServerPassword(path, password);
    const Settings settings = loadSettings(path);
    QCOMPARE(settings.server.password, password);
    QCOMPARE(settings.server.host, QStringLiteral("192.168.1.10"));
    QCOMPARE(settings.server.database, QStringLiteral("zelvor"));
    QCOMPARE(settings.dateFormat, QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(modeOf(path), 0600);
}

// The form the README shows for typing a password by hand.
void SettingsTest::handWrittenQuotedPasswordIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    writeFile(path, "[General]\npassword=\"a\\\"b\\\\c, d; #e=f \"\n" + kServerLines);
    QCOMPARE(loadSettings(path).server.password, QStringLiteral("a\"b\\c, d; #e=f "));
}

void SettingsTest::misreadValueIsNamedNotShown_data()
{
    // Each line's value ends in cd7, a marker that the test then looks for in the refusal to see
    // whether part of the password was shown.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("named");
    QTest::newRow("double quote") << QByteArray("password=ab\"cd7") << QStringLiteral("double quote");
    QTest::newRow("comma") << QByteArray("password=ab,cd7") << QStringLiteral("comma");
    QTest::newRow("semicolon") << QByteArray("password=ab;cd7") << QStringLiteral("semicolon");
    QTest::newRow("backslash") << QByteArray("password=ab\\24cd7") << QStringLiteral("backslash");
    // Expects the longer phrase, because "double quote" alone would also match the message wanted
    // by the first row.
    QTest::newRow("unclosed quote") << QByteArray("password=\"abcd7") << QStringLiteral("closing double quote");
}

void SettingsTest::misreadValueIsNamedNotShown()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    writeFile(path, "[General]\n" + line + "\n" + kServerLines);
    const QString text = refusal(path);
    QVERIFY2(text.contains(named), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("password")) && text.contains(QLatin1String("line 2")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("--set-server-password")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("cd7")), qPrintable(text));
}

void SettingsTest::brokenServerSectionEndsTheStart_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("named");
    const QByteArray password = "[General]\npassword=s3cret\n";
    QTest::newRow("header without its bracket") << password + "[server\nhost=h\ndatabase=d\nuser=u\n" << QStringLiteral("[server");
    QTest::newRow("header in capitals") << password + "[Server]\nhost=h\ndatabase=d\nuser=u\n" << QStringLiteral("[Server]");
    QTest::newRow("host line without =") << password + "[server]\nhost 192.168.1.10\ndatabase=d\nuser=u\n"
                                         << QStringLiteral("line 4, in [server], is not of the form key=value");
    QTest::newRow("no database") << password + "[server]\nhost=h\nuser=u\n" << QStringLiteral("no database= line");
    QTest::newRow("empty user") << password + "[server]\nhost=h\ndatabase=d\nuser=\n" << QStringLiteral("gives no user");
    // Leaves out the shared password lines, so the missing password is the one thing wrong with
    // this file.
    QTest::newRow("no password") << QByteArray("[server]\nhost=h\ndatabase=d\nuser=u\n") << QStringLiteral("no password");
    QTest::newRow("password pasted into [server]")
        << QByteArray("[server]\nhost=h\ndatabase=d\nuser=u\npassword=s3cret\n") << QStringLiteral("belongs") ;
    QTest::newRow("port no number") << password + "[server]\nhost=h\nport=54x\ndatabase=d\nuser=u\n" << QStringLiteral("port");
    QTest::newRow("host with a semicolon") << password + "[server]\nhost=h;x\ndatabase=d\nuser=u\n" << QStringLiteral("semicolon");
}

void SettingsTest::brokenServerSectionEndsTheStart()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    writeFile(path, text);
    const QString said = refusal(path);
    // The row holds a short key that is swapped here for the wording the refusal must contain.
    if (named == QLatin1String("belongs"))
        named = QStringLiteral("reads it from [General]");
    // A refusal has to say what is wrong and in which file, and must not repeat the password, even
    // in the row where it was typed into the wrong section.
    QVERIFY2(said.contains(named), qPrintable(said));
    QVERIFY2(said.contains(path), qPrintable(said));
    QVERIFY2(!said.contains(QLatin1String("s3cret")), qPrintable(said));
}

// The file of a shop kept in the SQLite file is read as it always was.
void SettingsTest::fileWithoutServerReadsAsBefore()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    // An empty host means no server is named, so the strict reading is off. The bare semicolon in
    // the password, the line without an equals sign and the missing database and user must all
    // pass here.
    writeFile(path, "[General]\npassword=ab;cd\nshopaddress=12 STATION ROAD, PUNE\nsome note\n[server]\nhost=\nport=5432\n");
    const Settings settings = loadSettings(path);
    QVERIFY(!settings.onServer());
    QCOMPARE(settings.shopAddress, QStringLiteral("12 STATION ROAD, PUNE"));
}

void SettingsTest::rewrittenFileIsOwnerOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    writeFile(path, "[General]\npassword=s3cret\n" + kServerLines, kWorldReadable);
    // Confirms the starting point. If the file were already 0600, the checks after the writes
    // would prove nothing.
    QCOMPARE(modeOf(path), 0644);
    writeSetting(path, QStringLiteral("window/geometry"), QByteArray("place"));
    QCOMPARE(modeOf(path), 0600);
    QCOMPARE(loadSettings(path).server.password, QStringLiteral("s3cret"));
    // Widens the file again, so that storeServerPassword is tested by itself and doesn't profit
    // from the narrowing that writeSetting did.
    QVERIFY(QFile::setPermissions(path, kWorldReadable));
    storeServerPassword(path, QStringLiteral("n3w"));
    QCOMPARE(modeOf(path), 0600);
    // A file the program creates is owner-only from the start.
    const QString created = dir.filePath(QStringLiteral("new.ini"));
    keepShippedSettings(created);
    QCOMPARE(modeOf(created), 0600);
}

// A window closed where it opened writes nothing: the file keeps its bytes, its time and its lines.
void SettingsTest::unchangedValueLeavesTheFileAsItIs()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    writeFile(path, "[General]\npassword=s3cret\n" + kServerLines, kWorldReadable);
    // Stores the value once, so the same call further down finds nothing to change.
    writeSetting(path, QStringLiteral("window/geometry"), QByteArray("place"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    file.close();
    // Moves the file's time back a day. Two writes in quick succession could carry the same time,
    // but against yesterday any write stands out.
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    // setFileTime needs an open file, and ReadWrite opens it without cutting off its contents.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(past, QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(QFile::setPermissions(path, kWorldReadable));
    writeSetting(path, QStringLiteral("window/geometry"), QByteArray("place"));
    QCOMPARE(QFileInfo(path).lastModified(), past);
    // The mode is narrowed even though the value was the same and nothing was written; changing
    // permissions leaves the modification time alone.
    QCOMPARE(modeOf(path), 0600);
    // The counterpart: a different value must reach the file, or a writeSetting that did nothing
    // would pass the checks above.
    writeSetting(path, QStringLiteral("window/geometry"), QByteArray("moved"));
    QVERIFY(QFileInfo(path).lastModified() > past);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() != written);
}

// The settings writer drops every line it could not read when it writes the file again.
void SettingsTest::unreadableLineIsNotLostByARewrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    const QByteArray text = "[General]\npassword=s3cret\nnote to self\n" + kServerLines;
    writeFile(path, text);
    try {
        storeServerPassword(path, QStringLiteral("n3w"));
        QFAIL("the file should have been left as it is");
    } catch (const UserError& error) {
        QVERIFY2(error.text().contains(QLatin1String("line 3")), qPrintable(error.text()));
    }
    // Compares the bytes, so the refusal must come before anything is written: the old password
    // and the note are both still there.
    QCOMPARE(fileText(path), text);
}

// The built program, its password given on standard input: it never appears on the command line.
void SettingsTest::passwordCommandReadsStandardInput()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("zelvor"));
    // The command is given no path, so the program is copied next to the settings file it is meant
    // to change.
    QVERIFY(QFile::copy(QStringLiteral(ZELVOR_PROGRAM), program));
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    writeFile(path, "[General]\npassword=old\n" + kServerLines, kWorldReadable);
    const QString password = QStringLiteral("p\"a,s;s\\w#o=r d");
    QProcess run;
    run.start(program, {QStringLiteral("--set-server-password")});
    QVERIFY(run.waitForStarted());
    // The newline ends the password and isn't part of it, as the comparison with the loaded value
    // shows.
    run.write(password.toUtf8() + "\n");
    run.closeWriteChannel();
    QVERIFY(run.waitForFinished(30000));
    QCOMPARE(run.exitCode(), 0);
    QVERIFY2(QString::fromLocal8Bit(run.readAllStandardOutput()).contains(QLatin1String("stored in")), "no confirmation");
    QCOMPARE(loadSettings(path).server.password, password);
    QCOMPARE(modeOf(path), 0600);

    // Standard input closed with nothing written must end in exit code 1, and the password from
    // the first run must stay.
    QProcess empty;
    empty.start(program, {QStringLiteral("--set-server-password")});
    empty.closeWriteChannel();
    QVERIFY(empty.waitForFinished(30000));
    QCOMPARE(empty.exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(empty.readAllStandardError()).contains(QLatin1String("No password was given")));
    QCOMPARE(loadSettings(path).server.password, password);
}

void SettingsTest::commandsRefuseWhileTheShopIsOpen_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--copy-to-server") << QStringList{QStringLiteral("--copy-to-server")};
    QTest::newRow("--import") << QStringList{QStringLiteral("--import"), QStringLiteral("products"), QStringLiteral("products.csv")};
}

void SettingsTest::commandsRefuseWhileTheShopIsOpen()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const ProgramFiles files{dir.path()};
    createDatabase(files.database());
    // --copy-to-server needs a server named; it is refused before reaching it.
    if (arguments.first() == QLatin1String("--copy-to-server"))
        writeFile(files.settings(), "[General]\npassword=s3cret\n[server]\nhost=127.0.0.1\nport=1\ndatabase=d\nuser=u\n");
    else
        writeFile(files.folder + QStringLiteral("/products.csv"), "company,product\n");
    // Only the --import row has three arguments. Its bare file name is replaced by the full path,
    // since the file lies in the temporary folder and not in the working directory.
    if (arguments.size() == 3)
        arguments[2] = files.folder + QStringLiteral("/products.csv");
    // The test holds the lock itself, playing the part of the open shop.
    QLockFile running(files.lock());
    QVERIFY(running.tryLock(0));
    const CommandOutcome outcome = runTableCommand(QStringList{QStringLiteral("zelvor")} + arguments, files);
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.contains(QStringLiteral("ZELVOR is already running on the database %1").arg(files.database())),
             qPrintable(outcome.errors));
    QVERIFY2(outcome.errors.contains(QLatin1String("did nothing")), qPrintable(outcome.errors));
    // Unlocking removes the lock file, which clears the way for the leftover one written next.
    running.unlock();

    // A run that did not close: the next start checks the database first, so the command waits for it.
    QFile stale(files.lock());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // QLockFile keeps the process number, program name and host name, one to a line. With this
    // machine's own name, the number is checked against running processes; 999999 is taken to be
    // none of them.
    stale.write("999999\nzelvor\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    const CommandOutcome afterCrash = runTableCommand(QStringList{QStringLiteral("zelvor")} + arguments, files);
    QCOMPARE(afterCrash.exitCode, 1);
    QVERIFY2(afterCrash.errors.contains(QLatin1String("did not close")), qPrintable(afterCrash.errors));
    // The command must leave the old lock file in place, since it is what tells the next start
    // that the database needs checking.
    QVERIFY(QFile::exists(files.lock()));
}

// Runs with a QCoreApplication and no display, as nothing here opens a window.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
