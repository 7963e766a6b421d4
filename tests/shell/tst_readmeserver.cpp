// The README's commands for a shop on a server, run as written against the throwaway server: only
// the line that says where the server is, and the ini's host and port, name the test server instead.
#include "core/errors.h"
#include "store/store.h"
#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace zelvor;

namespace {

// A password the settings reader and the server's tools would each misread if written carelessly.
const QString kShopPassword = QStringLiteral("p\"a,s;s\\w#o=r d:1");

// The indented block after "<!-- commands: name -->" in the README.
QStringList readmeBlock(const QString& name)
{
    QFile readme(QStringLiteral(ZELVOR_README));
    if (!readme.open(QIODevice::ReadOnly))
        qFatal("no README at %s", ZELVOR_README);
    const QStringList lines = QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'));
    const qsizetype marker = lines.indexOf(QStringLiteral("<!-- commands: %1 -->").arg(name));
    if (marker < 0)
        qFatal("the README has no block %s", qPrintable(name));
    QStringList block;
    for (qsizetype i = marker + 2; i < lines.size() && lines.at(i).startsWith(QLatin1String("    ")); ++i)
        block << lines.at(i).mid(4);
    return block;
}

struct Ran {
    int exitCode = -1;
    QString err;
};

// Runs a script in bash, with no terminal (a prompt reads standard input), in folder.
Ran runScript(const QString& script, const QString& folder, const QProcessEnvironment& environment,
              const QByteArray& input = {})
{
    QProcess bash;
    bash.setWorkingDirectory(folder);
    bash.setProcessEnvironment(environment);
    bash.start(QStringLiteral("setsid"), {QStringLiteral("bash"), QStringLiteral("-c"), script});
    bash.waitForStarted();
    bash.write(input);
    bash.closeWriteChannel();
    if (!bash.waitForFinished(120000))
        bash.kill();
    return {bash.exitStatus() == QProcess::NormalExit ? bash.exitCode() : -1, QString::fromLocal8Bit(bash.readAllStandardError())};
}

int modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

class ReadmeServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void serverCommandsRunAsWritten();
    void cleanupTestCase();
};

void ReadmeServerTest::serverCommandsRunAsWritten()
{
    const ServerAddress admin = test::testServer();
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("home")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPORT"), QString::number(admin.port));
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("PATH"), dir.path() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PGPASSWORD", "PGHOST", "PGUSER"})
        environment.remove(QString::fromLatin1(name));

    // The server's database, made by its administrator.
    QStringList setup = readmeBlock(QStringLiteral("server-setup"));
    QVERIFY(setup.first().startsWith(QLatin1String("server=")));
    setup.first() = QStringLiteral("server=%1 admin=%2").arg(admin.host, admin.user);
    QProcessEnvironment asAdmin = environment;
    asAdmin.insert(QStringLiteral("PGPASSWORD"), admin.password);
    const QByteArray typed = kShopPassword.toUtf8() + "\n" + kShopPassword.toUtf8() + "\n";
    Ran ran = runScript(setup.join(QLatin1Char('\n')), dir.path(), asAdmin, typed);
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));

    // A counter's settings as the README gives them, its password set by the program.
    QVERIFY(QFile::copy(QStringLiteral(ZELVOR_PROGRAM), dir.filePath(QStringLiteral("zelvor"))));
    QString ini = readmeBlock(QStringLiteral("counter-settings")).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QVERIFY(ini.contains(QLatin1String("host=192.168.1.10\n")) && ini.contains(QLatin1String("port=5432\n")));
    ini.replace(QStringLiteral("host=192.168.1.10\n"), QStringLiteral("host=%1\n").arg(admin.host));
    ini.replace(QStringLiteral("port=5432\n"), QStringLiteral("port=%1\n").arg(admin.port));
    QFile settings(dir.filePath(QStringLiteral("zelvor.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(ini.toUtf8());
    settings.close();
    QVERIFY(QFile::setPermissions(settings.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ran = runScript(readmeBlock(QStringLiteral("counter-password")).join(QLatin1Char('\n')), dir.path(), environment,
                    kShopPassword.toUtf8() + "\n");
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));
    QCOMPARE(modeOf(settings.fileName()), 0600);
    // The counter reaches the server with it: its first start there makes the shop's tables.
    ran = runScript(QStringLiteral("zelvor --export productmaster products.csv"), dir.path(), environment);
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));

    // Backups: the password from ~/.pgpass, the dump owner-only.
    QString escaped = kShopPassword;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(':'), QStringLiteral("\\:"));
    QFile pgpass(dir.filePath(QStringLiteral("home/.pgpass")));
    QVERIFY(pgpass.open(QIODevice::WriteOnly));
    pgpass.write(QStringLiteral("*:*:zelvor:zelvor:%1\n").arg(escaped).toUtf8());
    pgpass.close();
    QVERIFY(QFile::setPermissions(pgpass.fileName(), QFile::ReadOwner | QFile::WriteOwner));
    const QStringList backup = readmeBlock(QStringLiteral("server-backup"));
    ran = runScript(backup.join(QLatin1Char('\n')), dir.path(), environment);
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));
    const QString dump = dir.filePath(QStringLiteral("zelvor-%1.dump").arg(QDate::currentDate().toString(Qt::ISODate)));
    QVERIFY(QFileInfo(dump).size() > 0);
    QCOMPARE(modeOf(dump), 0600);

    // A row added after the backup is gone once it is brought back.
    ServerAddress shop = admin;
    shop.database = QStringLiteral("zelvor");
    {
        const Store store(shop);
        store.exec(QStringLiteral("insert into companymaster (companyname, cmpid) values ('AFTER THE BACKUP', 'AB')"));
    }
    QStringList restore = backup.filter(QRegularExpression(QStringLiteral("^(server|backup)=")));
    restore += readmeBlock(QStringLiteral("server-restore"));
    ran = runScript(restore.join(QLatin1Char('\n')), dir.path(), environment);
    QVERIFY2(ran.exitCode == 0, qPrintable(ran.err));
    {
        const Store store(shop);
        QCOMPARE(store.scalar(QStringLiteral("select count(*) from companymaster")).toInt(), 0);
        QVERIFY(store.scalar(QStringLiteral("select count(*) from schemaversion")).toInt() == 1);
    }

    // A backup that fails says so, ends with a failure and leaves no file.
    QVERIFY(QFile::remove(dump));
    QProcessEnvironment noServer = environment;
    noServer.insert(QStringLiteral("PGPORT"), QStringLiteral("1"));
    ran = runScript(backup.join(QLatin1Char('\n')), dir.path(), noServer);
    QVERIFY(ran.exitCode != 0);
    QVERIFY2(ran.err.contains(QLatin1String("the backup failed")), qPrintable(ran.err));
    QVERIFY(!QFile::exists(dump));
}

// The role and database the README makes are the cluster's own, not a test database's.
void ReadmeServerTest::cleanupTestCase()
{
    const Store admin(test::testServer());
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS zelvor WITH (FORCE)"));
    admin.exec(QStringLiteral("DROP ROLE IF EXISTS zelvor"));
}

QTEST_GUILESS_MAIN(ReadmeServerTest)
#include "tst_readmeserver.moc"
