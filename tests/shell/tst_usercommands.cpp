// The commands on the shop's users and its journal: in the program's own code, and through the
// built program with its passwords on standard input.
#include "access/users.h"
#include "shell/usercommands.h"
#include "store/database.h"
#include "store/journal.h"
#include "store/schema.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;

namespace {

// Both pass the 8-character minimum, with 14 and 13 characters, and they differ so that one can
// serve as the wrong password for the other's user.
const QString kOwnerPassword = QStringLiteral("kesar-mango-41");
const QString kClerkPassword = QStringLiteral("tulsi-leaf-77");

// Answers each question with the next of answers, and keeps the questions asked.
struct Answers {
    QStringList answers;
    QStringList asked = {};

    // The one lambda fills both of the prompter's function slots, so asked records the questions
    // in a single order. It captures this, so the Answers must outlive the prompter.
    Prompter prompter()
    {
        const auto answer = [this](const QString& prompt) {
            asked << prompt;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
        return {answer, answer, false};
    }
};

struct ShopFolder {
    QTemporaryDir dir;
    ProgramFiles files{dir.path()};
    // The body runs after dir and files are set up, in that order. The store returned is dropped
    // at once, so no connection stays open here between commands.
    ShopFolder() { createDatabase(files.database()); }

    // Answers are taken out of the caller's object, so one Answers can serve several runs in a
    // row.
    CommandOutcome run(const QStringList& arguments, Answers& answers) const
    {
        return runUserCommand(QStringList{QStringLiteral("zelvor")} + arguments, files, answers.prompter());
    }
    QStringList users() const
    {
        const auto store = openDatabase(files.database(), files.backups());
        QStringList names;
        for (const User& user : listUsers(*store))
            names << user.name + QLatin1Char(' ') + roleName(user.role);
        return names;
    }
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

Ran runProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess running;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display to reach and no platform named, the command has to work without a screen.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    running.setProcessEnvironment(environment);
    running.start(program, arguments);
    running.write(input);
    // Closing the channel gives the program end of input, so a question beyond the given lines
    // cannot leave it waiting for more.
    running.closeWriteChannel();
    if (!running.waitForFinished(30000))
        running.kill();
    // After a crash the exit code has no meaning; -1 keeps it apart from the 0 and 1 that the
    // tests expect.
    return {running.exitStatus() == QProcess::NormalExit ? running.exitCode() : -1,
            QString::fromLocal8Bit(running.readAllStandardOutput()), QString::fromLocal8Bit(running.readAllStandardError())};
}

} // namespace

class UserCommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFirstOwnerNeedsNoOneThenTheOwnerIsAsked();
    void refused_data();
    void refused();
    void removeAndReset();
    void theBuiltProgramKeepsPasswordsOutOfItsFiles();
    void theBuiltProgramImportsForTheOwnerOnly();
};

void UserCommandsTest::theFirstOwnerNeedsNoOneThenTheOwnerIsAsked()
{
    ShopFolder shop;
    // With no users yet there is no owner to ask for, so the new password is the only question.
    Answers first{{kOwnerPassword}};
    const CommandOutcome added = shop.run({"--add-user", "ASHA", "--role", "owner"}, first);
    QCOMPARE(added.errors, QString());
    QCOMPARE(added.output, QString("ASHA was added as owner.\n"));
    QCOMPARE(first.asked, QStringList{"New password for ASHA: "});

    // The owner's name is typed in small letters and must still be matched to ASHA. Now that an
    // owner exists, the owner's name and password are asked before the new user's password.
    Answers second{{"asha", kOwnerPassword, kClerkPassword}};
    const CommandOutcome clerk = shop.run({"--add-user", "RAVI", "--role", "clerk"}, second);
    QCOMPARE(clerk.exitCode, 0);
    QCOMPARE(second.asked, QStringList({"Owner's name: ", "Owner's password: ", "New password for RAVI: "}));
    QCOMPARE(shop.users(), QStringList({"ASHA owner", "RAVI clerk"}));
    const auto store = openDatabase(shop.files.database(), shop.files.backups());
    // The journal names the owner who approved the change, in the stored spelling, and not the
    // typed asha or the new user RAVI.
    QCOMPARE(journalRows(*store).last().user, QString("ASHA"));
}

void UserCommandsTest::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errors");
    const QString usageStart = QStringLiteral("usage: zelvor --add-user NAME --role owner|clerk\n");
    QTest::newRow("no role") << QStringList{"--add-user", "GOPAL"} << QStringList{} << 2 << usageStart;
    QTest::newRow("unknown role") << QStringList{"--add-user", "GOPAL", "--role", "boss"} << QStringList{} << 2 << usageStart;
    // A command line can show up in process lists and shell history, so a password there is an
    // excess argument and gets the usage text.
    QTest::newRow("a password on the command line")
        << QStringList{"--reset-password", "RAVI", kClerkPassword} << QStringList{} << 2 << usageStart;
    // The third answer is there so that a new password would be at hand if the owner check let the
    // command through.
    QTest::newRow("wrong owner's password")
        << QStringList{"--add-user", "GOPAL", "--role", "clerk"} << QStringList{"ASHA", kClerkPassword, "gopal-pass-1"}
        << 1 << "Only the shop's owner may change its users: the owner's name or password is wrong.\n";
    // RAVI's password is right but the role is clerk. The message is the same as for a wrong
    // password, so it does not tell which part failed.
    QTest::newRow("a clerk as the owner")
        << QStringList{"--remove-user", "ASHA"} << QStringList{"RAVI", kClerkPassword} << 1
        << "Only the shop's owner may change its users: the owner's name or password is wrong.\n";
    // The owner is accepted here, and "gopal" falls short with 5 characters of the 8 needed.
    QTest::newRow("short password") << QStringList{"--add-user", "GOPAL", "--role", "clerk"}
                                    << QStringList{"ASHA", kOwnerPassword, "gopal"} << 1
                                    << "A password needs at least 8 characters. Nothing was changed.\n";
}

void UserCommandsTest::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, answers);
    QFETCH(int, exitCode);
    QFETCH(QString, errors);
    ShopFolder shop;
    Answers owner{{kOwnerPassword}};
    // Every data row starts from the same two users. The set-up results are not looked at here;
    // the comparison of users at the end would show a failed set-up.
    shop.run({"--add-user", "ASHA", "--role", "owner"}, owner);
    Answers clerk{{"ASHA", kOwnerPassword, kClerkPassword}};
    shop.run({"--add-user", "RAVI", "--role", "clerk"}, clerk);
    Answers given{answers};
    const CommandOutcome outcome = shop.run(arguments, given);
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(outcome.errors.startsWith(errors), qPrintable(outcome.errors));
    QCOMPARE(shop.users(), QStringList({"ASHA owner", "RAVI clerk"}));
}

void UserCommandsTest::removeAndReset()
{
    ShopFolder shop;
    // One queue feeds both runs: the first takes a single password, the second the owner's name
    // and password and then RAVI's.
    Answers setUp{{kOwnerPassword, "ASHA", kOwnerPassword, kClerkPassword}};
    shop.run({"--add-user", "ASHA", "--role", "owner"}, setUp);
    shop.run({"--add-user", "RAVI", "--role", "clerk"}, setUp);
    Answers reset{{"ASHA", kOwnerPassword, "ravi-new-pass"}};
    QCOMPARE(shop.run({"--reset-password", "RAVI"}, reset).output, QString("RAVI has a new password.\n"));
    const auto store = openDatabase(shop.files.database(), shop.files.backups());
    QVERIFY(checkPassword(*store, "RAVI", "ravi-new-pass"));
    Answers remove{{"ASHA", kOwnerPassword}};
    QCOMPARE(shop.run({"--remove-user", "RAVI"}, remove).output, QString("RAVI was removed.\n"));
    QCOMPARE(shop.users(), QStringList{"ASHA owner"});
}

void UserCommandsTest::theBuiltProgramKeepsPasswordsOutOfItsFiles()
{
    // A portable copy of the program, on a shop of its own.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("zelvor"));
    // The program finds its database and writes its settings and log beside itself, so running a
    // copy leaves the build folder untouched.
    QVERIFY(QFile::copy(QStringLiteral(ZELVOR_PROGRAM), program));
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));

    // Piped lines stand in for typing, one for each question and in the order asked. The exact
    // comparisons below also mean that no prompt may reach either stream.
    const Ran owner = runProgram(program, {"--add-user", "ASHA", "--role", "owner"}, kOwnerPassword.toUtf8() + '\n');
    QCOMPARE(owner.err, QString());
    QCOMPARE(owner.out, QString("ASHA was added as owner.\n"));
    const Ran clerk = runProgram(program, {"--add-user", "RAVI", "--role", "clerk"},
                                 "ASHA\n" + kOwnerPassword.toUtf8() + '\n' + kClerkPassword.toUtf8() + '\n');
    QCOMPARE(clerk.exitCode, 0);
    const Ran verified = runProgram(program, {"--verify-journal"}, {});
    QCOMPARE(verified.exitCode, 0);
    QCOMPARE(verified.out, QString("The journal holds: every row as written, every voucher as journalled.\n"));

    // Started, the program logs and writes its settings; it waits at the sign-in.
    QProcess running;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    running.setProcessEnvironment(environment);
    running.start(program, {});
    QVERIFY(running.waitForStarted());
    // Both files must be there before the kill, or the search below would have less to look
    // through.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("zelvor.ini"))) &&
                                 fileBytes(dir.filePath(QStringLiteral("zelvor.log"))).contains("starting in"),
                             20000);
    running.kill();
    running.waitForFinished();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    QVERIFY(files.contains(QStringLiteral("zelvor.log")));
    for (const QString& file : files) {
        if (file == QLatin1String("zelvor"))
            continue;
        const QByteArray bytes = fileBytes(dir.filePath(file));
        for (const QString& password : {kOwnerPassword, kClerkPassword})
            QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(file));
    }
    // This is the prefix of an encoded Argon2id hash: it shows that hashes are stored, and that
    // the database file could really be read.
    QVERIFY(fileBytes(dir.filePath(QStringLiteral("zelvor.db"))).contains("$argon2id$"));

    // A voucher's total changed in the database itself is caught.
    {
        // Store is used directly so that the sale gets no journal row. The block closes it before
        // the program opens the file. The report names the voucher by trans and invoice, here C 1.
        Store store(dir.filePath(QStringLiteral("zelvor.db")));
        inTransaction(store, [&] {
            store.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) "
                                      "values (1, '03/14/2026', 'X', 'C', 9)"));
        });
    }
    const Ran tampered = runProgram(program, {"--verify-journal"}, {});
    QCOMPARE(tampered.exitCode, 1);
    QCOMPARE(tampered.err, QString("The journal does not match: sales C 1 is stored, but no journal row names it.\n"));
}

void UserCommandsTest::theBuiltProgramImportsForTheOwnerOnly()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("zelvor"));
    QVERIFY(QFile::copy(QStringLiteral(ZELVOR_PROGRAM), program));
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    QCOMPARE(runProgram(program, {"--add-user", "ASHA", "--role", "owner"}, kOwnerPassword.toUtf8() + '\n').exitCode, 0);
    QFile csv(dir.filePath(QStringLiteral("companies.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("companyname,cmpid,shortname,address,pin\nBRITANNIA,BRI,,,\n");
    csv.close();

    // The import asks for the owner's name and password; the file itself is good, as the next run
    // shows, so only the wrong password can cause the refusal.
    const Ran refused = runProgram(program, {"--import", "companies", csv.fileName()}, "ASHA\nguess-again\n");
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.err, QString("Only the shop's owner may import the masters: the owner's name or password is wrong.\n"));
    const Ran imported = runProgram(program, {"--import", "companies", csv.fileName()}, "ASHA\n" + kOwnerPassword.toUtf8() + '\n');
    QCOMPARE(imported.exitCode, 0);
    const auto store = openDatabase(dir.filePath(QStringLiteral("zelvor.db")), dir.filePath(QStringLiteral("backups")));
    const JournalRow last = journalRows(*store).last();
    QCOMPARE(last.entry.action + "|" + last.user, QString("import|ASHA"));
    // One company after two runs: the refused run stored nothing, the accepted one stored its row
    // once.
    QCOMPARE(store->scalar(QStringLiteral("select count(*) from companymaster")).toInt(), 1);
}

QTEST_MAIN(UserCommandsTest)
#include "tst_usercommands.moc"
