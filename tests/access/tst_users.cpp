/*
 * Checks the shop's users from the password hash up to signing in and the owner's approval. Each
 * test makes its own database, mostly with one owner and one clerk, and where sign-in or approval
 * is tested it works through a second connection, as a counter would. The connection's user is
 * what journal rows are signed with, so several tests read the journal back to see who did what.
 * The refusals are compared word for word, since their texts are what the clerk gets to read.
 */
#include "journalfixture.h"

#include "access/passwords.h"
#include "access/permissions.h"
#include "access/signin.h"
#include "access/users.h"
#include "core/errors.h"
#include "store/journal.h"

#include <QFile>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// These texts must not turn up in the database by chance: noPasswordIsStored searches the stored
// rows and files for them.
const QString kOwnerPassword = QStringLiteral("kesar-mango-41");
const QString kClerkPassword = QStringLiteral("tulsi-leaf-77");

// An owner, ASHA, and a clerk, RAVI.
void addOwnerAndClerk(const TestDb& db)
{
    // The owner has to come first, as a clerk is refused while the shop has no owner.
    addUser(db.store(), QStringLiteral("ASHA"), Role::Owner, kOwnerPassword);
    addUser(db.store(), QStringLiteral("RAVI"), Role::Clerk, kClerkPassword);
}

} // namespace

// The slots share nothing but the constants and the helper above.
class UsersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theHashIsArgon2idAndChecksThePassword();
    void usersAreAddedRemovedAndReset();
    void refusals_data();
    void refusals();
    void noPasswordIsStored();
    void aShopWithoutUsersAllowsEverything();
    void aClerkNeedsTheOwnersApproval_data();
    void aClerkNeedsTheOwnersApproval();
    void signInAndOut();
    void threeWrongTriesPause();
    void aRemovedUserCannotSignIn();
};

void UsersTest::theHashIsArgon2idAndChecksThePassword()
{
    const QString hash = hashPassword(kOwnerPassword);
    // The prefix pins the cost of a hash: 65536 KiB of memory, two passes, one lane. A change of
    // these settings has to be made here as well.
    QVERIFY2(hash.startsWith(QLatin1String("$argon2id$v=19$m=65536,t=2,p=1$")), qPrintable(hash));
    QVERIFY(passwordMatches(hash, kOwnerPassword));
    QVERIFY(!passwordMatches(hash, kOwnerPassword.toUpper()));
    QVERIFY(!passwordMatches(hash, QString()));
    // Salted: the same password hashes differently each time.
    QVERIFY(hashPassword(kOwnerPassword) != hash);
}

// User names are matched without regard to case, and the journal gets the name as stored: a reset
// for "ravi" is recorded under "user RAVI". A wrong password and an unknown name both give no
// user.
void UsersTest::usersAreAddedRemovedAndReset()
{
    TestDb db;
    QVERIFY(!hasUsers(db.store()));
    addOwnerAndClerk(db);
    QVERIFY(hasUsers(db.store()));
    QCOMPARE(listUsers(db.store()).size(), 2);
    QCOMPARE(checkPassword(db.store(), QStringLiteral("asha"), kOwnerPassword)->name, QString("ASHA"));
    QCOMPARE(checkPassword(db.store(), QStringLiteral("RAVI"), kClerkPassword)->role, Role::Clerk);
    QVERIFY(!checkPassword(db.store(), QStringLiteral("RAVI"), kOwnerPassword));
    QVERIFY(!checkPassword(db.store(), QStringLiteral("NOBODY"), kOwnerPassword));

    // After a reset the old password must fail as well as the new one work.
    resetPassword(db.store(), QStringLiteral("ravi"), QStringLiteral("new-pass-2027"));
    QVERIFY(!checkPassword(db.store(), QStringLiteral("RAVI"), kClerkPassword));
    QVERIFY(checkPassword(db.store(), QStringLiteral("RAVI"), QStringLiteral("new-pass-2027")));
    removeUser(db.store(), QStringLiteral("RAVI"));
    QVERIFY(!checkPassword(db.store(), QStringLiteral("RAVI"), QStringLiteral("new-pass-2027")));
    // Read before the last removal, so the list ends with the clerk's. The clerk has to go first:
    // the only owner cannot be removed while clerks remain.
    QCOMPARE(journalled(db), QStringList({"user add|user ASHA", "user add|user RAVI", "password reset|user RAVI",
                                          "user remove|user RAVI"}));
    // The last user gone, the shop is back to working without sign-in.
    removeUser(db.store(), QStringLiteral("ASHA"));
    QVERIFY(!hasUsers(db.store()));
}

// The first column picks the call that refusals makes, the second is the text the user sees.
void UsersTest::refusals_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("short password") << "short" << "A password needs at least 8 characters.";
    QTest::newRow("name taken") << "taken" << "There is already a user ASHA.";
    QTest::newRow("clerk before owner") << "clerk first" << "The shop's owner comes first: add the owner, then the clerks.";
    QTest::newRow("last owner") << "last owner" << "ASHA is the only owner: add another owner first, or remove the clerks.";
    QTest::newRow("no such user") << "unknown" << "There is no user GOPAL.";
}

void UsersTest::refusals()
{
    QFETCH(QString, what);
    QFETCH(QString, refusal);
    TestDb db;
    // The clerk-first case needs a shop with no users; the others start with an owner and a clerk.
    if (what != QLatin1String("clerk first"))
        addOwnerAndClerk(db);
    const QStringList before = db.rows(QStringLiteral("select name, role, hash from users order by name"));
    const Store& store = db.store();
    try {
        // "1234567" has seven characters, one short of the least allowed. The taken name is tried
        // as "asha", so the check has to see past case.
        if (what == QLatin1String("short"))
            addUser(store, QStringLiteral("GOPAL"), Role::Clerk, QStringLiteral("1234567"));
        else if (what == QLatin1String("taken"))
            addUser(store, QStringLiteral("asha"), Role::Clerk, kClerkPassword);
        else if (what == QLatin1String("clerk first"))
            addUser(store, QStringLiteral("RAVI"), Role::Clerk, kClerkPassword);
        else if (what == QLatin1String("last owner"))
            removeUser(store, QStringLiteral("ASHA"));
        else
            resetPassword(store, QStringLiteral("GOPAL"), kClerkPassword);
        // Reached only if the call went through without an error.
        QFAIL("not refused");
    } catch (const UserError& error) {
        QCOMPARE(error.text(), refusal);
    }
    // The hashes are compared too, so a refused call that had already changed a user would show.
    QCOMPARE(db.rows(QStringLiteral("select name, role, hash from users order by name")), before);
}

// Passwords go through every way in that could leave a trace: adding, resetting, signing in and
// approving, with right and wrong ones. The wrong ones matter as much, since a refused try also
// writes a journal row.
void UsersTest::noPasswordIsStored()
{
    TestDb db;
    addOwnerAndClerk(db);
    resetPassword(db.store(), QStringLiteral("RAVI"), QStringLiteral("second-secret-9"));
    // The store is released into a plain reference and owned again on the next line. That owner is
    // declared before signIn and permissions, so it outlives both of them.
    Store& counter = *db.connect().release();
    const std::unique_ptr<Store> owned(&counter);
    SignIn signIn(counter);
    signIn.attempt(QStringLiteral("RAVI"), kOwnerPassword);
    signIn.attempt(QStringLiteral("RAVI"), QStringLiteral("second-secret-9"));
    Permissions permissions(counter);
    permissions.setSignedIn(signIn.signedIn());
    permissions.approve(OwnerDeed::CancelVoucher, QStringLiteral("ASHA"), kOwnerPassword);
    permissions.approve(OwnerDeed::CancelVoucher, QStringLiteral("ASHA"), kClerkPassword);
    signIn.signOut();
    const QStringList stored = db.rows(QStringLiteral("select * from users")) + db.rows(QStringLiteral("select * from journal"));
    // Guards against an empty search: two users and the journal's rows make more than five.
    QVERIFY(stored.size() > 5);
    for (const QString& password : {kOwnerPassword, kClerkPassword, QStringLiteral("second-secret-9")})
        QVERIFY2(!stored.join(QLatin1Char('\n')).contains(password), qPrintable(password));
    // A select shows only live rows, while the raw file can still hold the bytes of replaced ones.
    // Both connections are closed before the files are read.
    if (db.engine() == Engine::SQLite) {
        counter.database().close();
        db.store().database().close();
        for (const QString& file : {db.path(), db.path() + QStringLiteral("-wal")}) {
            QFile f(file);
            // SQLite removes the -wal file when the last connection closes cleanly, so a missing
            // one is no failure.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = f.readAll();
            for (const QString& password : {kOwnerPassword, kClerkPassword, QStringLiteral("second-secret-9")})
                QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(file));
        }
    }
}

// Nobody is signed in here and setSignedIn is not called: with no users in the shop, that alone
// must allow each deed.
void UsersTest::aShopWithoutUsersAllowsEverything()
{
    TestDb db;
    const Permissions permissions(db.store());
    for (const OwnerDeed deed : {OwnerDeed::CancelVoucher, OwnerDeed::ChangeMaster, OwnerDeed::ChangeDiscount,
                                 OwnerDeed::Import, OwnerDeed::ManageUsers, OwnerDeed::ReadJournal})
        QVERIFY(permissions.allows(deed));
}

// The deed travels as an int and is cast back in the test. Six deeds with a right and a wrong
// password, and one row for the clerk, make 13 cases.
void UsersTest::aClerkNeedsTheOwnersApproval_data()
{
    QTest::addColumn<int>("deed");
    QTest::addColumn<QString>("approver");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("approved");
    const QList<OwnerDeed> deeds = {OwnerDeed::CancelVoucher, OwnerDeed::ChangeMaster, OwnerDeed::ChangeDiscount,
                                    OwnerDeed::Import,        OwnerDeed::ManageUsers,  OwnerDeed::ReadJournal};
    for (const OwnerDeed deed : deeds) {
        const QByteArray name = deedText(deed).toUtf8();
        QTest::newRow(name + ", owner's password") << int(deed) << "ASHA" << kOwnerPassword << true;
        // The wrong password is a real one, but the clerk's: it must be checked against the named
        // approver only.
        QTest::newRow(name + ", wrong password") << int(deed) << "ASHA" << kClerkPassword << false;
    }
    // The clerk's own name and password match here, so it is the role that has to refuse.
    QTest::newRow("a clerk cannot approve") << int(OwnerDeed::CancelVoucher) << "RAVI" << kClerkPassword << false;
}

void UsersTest::aClerkNeedsTheOwnersApproval()
{
    QFETCH(int, deed);
    QFETCH(QString, approver);
    QFETCH(QString, password);
    QFETCH(bool, approved);
    TestDb db;
    addOwnerAndClerk(db);
    const auto counter = db.connect();
    // Two settings are needed: the connection's user signs the journal row, and setSignedIn below
    // decides what is allowed.
    counter->setUser(QStringLiteral("RAVI"));
    Permissions permissions(*counter);
    permissions.setSignedIn(User{QStringLiteral("RAVI"), Role::Clerk});
    QVERIFY(!permissions.allows(OwnerDeed(deed)));
    QCOMPARE(permissions.approve(OwnerDeed(deed), approver, password), approved);
    // The row keeps both people apart: its user is the clerk who asked, its key the approver who
    // was named. A refused approval is recorded in the same way, under another action.
    const JournalRow last = journalRows(db.store()).last();
    QCOMPARE(last.entry.action, approved ? QString("approval") : QString("approval refused"));
    QCOMPARE(last.user, QString("RAVI"));
    QCOMPARE(last.entry.key, "user " + approver);
    QCOMPARE(last.entry.after.value("deed").toString(), deedText(OwnerDeed(deed)));
    QVERIFY(Permissions::refusal(OwnerDeed(deed)).contains(QLatin1String("needs the owner")));

    permissions.setSignedIn(User{QStringLiteral("ASHA"), Role::Owner});
    QVERIFY(permissions.allows(OwnerDeed(deed)));
}

void UsersTest::signInAndOut()
{
    TestDb db;
    addOwnerAndClerk(db);
    const auto counter = db.connect();
    SignIn signIn(*counter);
    // A failed try must leave the connection without a user, or later rows would be signed with a
    // name nobody proved.
    const SignIn::Answer wrong = signIn.attempt(QStringLiteral("RAVI"), kOwnerPassword);
    QVERIFY(!wrong.user);
    QCOMPARE(wrong.refusal, QString("The user name or the password is wrong."));
    QCOMPARE(counter->user(), QString());
    const SignIn::Answer right = signIn.attempt(QStringLiteral("ravi"), kClerkPassword);
    QCOMPARE(right.user->name, QString("RAVI"));
    QCOMPARE(counter->user(), QString("RAVI"));
    signIn.signOut();
    QVERIFY(!signIn.signedIn());
    QCOMPARE(counter->user(), QString());
    // The first two rows are the users being added. The sign-out row still carries the clerk's
    // name, so it has to be written before the connection's user is cleared.
    QCOMPARE(journalled(db).mid(2), QStringList({"sign in refused|user RAVI", "sign in|user RAVI", "sign out|user RAVI"}));
    QCOMPARE(db.rows(QStringLiteral("select username from journal where action = 'sign out'")), QStringList{"RAVI"});
}

void UsersTest::threeWrongTriesPause()
{
    TestDb db;
    addOwnerAndClerk(db);
    const auto counter = db.connect();
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The clock is a function that reads now by reference, so the test moves time on by changing
    // the variable and does not wait.
    SignIn signIn(*counter, 30, [&now] { return now; });
    QVERIFY(!signIn.attempt(QStringLiteral("ASHA"), QStringLiteral("guess-one")).paused);
    QVERIFY(!signIn.attempt(QStringLiteral("ASHA"), QStringLiteral("guess-two")).paused);
    const SignIn::Answer third = signIn.attempt(QStringLiteral("ASHA"), QStringLiteral("guess-three"));
    QVERIFY(third.paused);
    QCOMPARE(third.refusal, QString("Three wrong tries: wait 30 seconds, then sign in again."));
    now = now.addSecs(20);
    // Even the right password waits for the pause.
    const SignIn::Answer during = signIn.attempt(QStringLiteral("ASHA"), kOwnerPassword);
    QVERIFY(during.paused);
    QVERIFY(!during.user);
    QCOMPARE(during.refusal, QString("Three wrong tries: wait 11 seconds, then sign in again."));
    now = now.addSecs(11);
    QCOMPARE(signIn.attempt(QStringLiteral("ASHA"), kOwnerPassword).user->name, QString("ASHA"));
}

// The owner stays, so the shop still has users and asks for a sign-in. The refusal is the one for
// a wrong password and does not tell that the name is gone.
void UsersTest::aRemovedUserCannotSignIn()
{
    TestDb db;
    addOwnerAndClerk(db);
    removeUser(db.store(), QStringLiteral("RAVI"));
    const auto counter = db.connect();
    SignIn signIn(*counter);
    const SignIn::Answer answer = signIn.attempt(QStringLiteral("RAVI"), kClerkPassword);
    QVERIFY(!answer.user);
    QCOMPARE(answer.refusal, QString("The user name or the password is wrong."));
}

QTEST_MAIN(UsersTest)
#include "tst_users.moc"
