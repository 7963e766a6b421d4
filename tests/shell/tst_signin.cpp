// Signing in before the main window, signing out, and a clerk's owner's deed on a real screen,
// with the real sign-in and approval windows answered by typing into them.
#include "access/users.h"
#include "screens/common/credentials.h"
#include "screens/common/forms.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "shop/vouchers/posting.h"
#include "shop/vouchers/voucherbook.h"
#include "store/database.h"
#include "store/journal.h"
#include "support/recordingmessages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

using namespace zelvor;
using zelvor::test::RecordingMessages;

namespace {

const QString kOwnerPassword = QStringLiteral("kesar-mango-41");
const QString kClerkPassword = QStringLiteral("tulsi-leaf-77");

// Works the credentials windows as they come up, one step for each showing.
class Answerer {
public:
    using Step = std::function<void(CredentialsDialog&)>;
    // The steps are played from a 20 ms timer because Program::start does not return while a
    // credentials window is open. The timer runs in that window's own event loop, so an Answerer
    // must exist before the call that opens the window.
    explicit Answerer(std::deque<Step> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(20);
    }
    bool done() const { return m_steps.empty(); }

    static Step type(const QString& name, const QString& password)
    {
        // Name and password are captured by value, since the step runs long after type() has
        // returned. Return goes to the password field, so the window's own handling of the key is
        // used and no button is pressed for it.
        return [name, password](CredentialsDialog& dialog) {
            dialog.findChild<QLineEdit*>(QLatin1String(CredentialsDialog::kName))->setText(name);
            dialog.findChild<QLineEdit*>(QLatin1String(CredentialsDialog::kPassword))->setText(password);
            QTest::keyClick(dialog.findChild<QLineEdit*>(QLatin1String(CredentialsDialog::kPassword)), Qt::Key_Return);
        };
    }
    static Step giveUp()
    {
        return [](CredentialsDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
    }

private:
    // A tick does nothing unless a visible credentials window is the active modal one, its OK
    // button is enabled and a step is left. While OK is disabled after too many wrong tries, any
    // remaining steps wait.
    void look()
    {
        auto* dialog = qobject_cast<CredentialsDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || m_steps.empty() ||
            !dialog->findChild<QPushButton*>(QLatin1String(CredentialsDialog::kOk))->isEnabled())
            return;
        // The step is copied and taken off the queue before it runs: it can close the window or
        // run further events, and a tick arriving meanwhile must not play it again. So done() is
        // already true while the last step runs.
        const Step step = m_steps.front();
        m_steps.pop_front();
        step(*dialog);
    }

    std::deque<Step> m_steps;
    QTimer m_timer;
};

QString noteOf(const CredentialsDialog& dialog)
{
    return dialog.findChild<QLabel*>(QLatin1String(CredentialsDialog::kNote))->text();
}

// A shop with its owner ASHA and clerk RAVI, and a sale 1 of type C.
struct ShopFolder {
    QTemporaryDir dir;
    ProgramFiles files{dir.path()};
    ShopFolder()
    {
        const auto store = createDatabase(files.database());
        addUser(*store, QStringLiteral("ASHA"), Role::Owner, kOwnerPassword);
        addUser(*store, QStringLiteral("RAVI"), Role::Clerk, kClerkPassword);
        // The figures agree with one another: 2 × 12.5 = 25. The set-up as a whole leaves four
        // rows in the journal, which the tests skip with mid(4).
        LineFields line{.number = "1", .trans = "C", .date = "03/14/2026", .party = "MOHAN", .product = "SOAP",
                        .code = "S1", .cmpid = "HUL", .psrno = "1", .figures = readLineFigures("2", "12.5", "25")};
        postLine(*store, salesBook(), line);
    }
    QStringList journal(const Store& store) const
    {
        QStringList rows;
        // Each row becomes user|action|key. A row written while nobody is signed in has an empty
        // user and so begins with the bar, as in "|sign in refused|user RAVI".
        for (const JournalRow& row : journalRows(store))
            rows << QStringLiteral("%1|%2|%3").arg(row.user, row.entry.action, row.entry.key);
        return rows;
    }
};

} // namespace

class SignInTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aWrongPasswordThenTheRightOne();
    void givingUpEndsTheStart();
    void threeWrongTriesPauseTheWindow();
    void signingOutSwitchesTheUser();
    void aClerksCancelNeedsTheOwner_data();
    void aClerksCancelNeedsTheOwner();
    void aShopWithoutUsersStartsWithoutSignIn();
};

void SignInTest::aWrongPasswordThenTheRightOne()
{
    ShopFolder shop;
    QString noteAfterWrong;
    // The second step runs only when a window is asking again, so it can read the note left by the
    // refusal before typing. It gives the name as ravi, while the title and the journal must show
    // RAVI: case does not matter when signing in.
    Answerer answerer({Answerer::type("RAVI", kOwnerPassword),
                       [&](CredentialsDialog& dialog) {
                           noteAfterWrong = noteOf(dialog);
                           Answerer::type("ravi", kClerkPassword)(dialog);
                       }});
    RecordingMessages messages;
    const auto started = Program::start(shop.files, messages);
    QVERIFY(started.program);
    QVERIFY(answerer.done());
    QCOMPARE(noteAfterWrong, QString("The user name or the password is wrong."));
    QCOMPARE(started.program->mainWindow().windowTitle(), QString("RAVI (clerk)"));
    QVERIFY(started.program->mainWindow().isVisible());
    QVERIFY(started.program->mainWindow().openScreen(kSalesForm));
    QCOMPARE(shop.journal(started.program->store()).mid(4),
             QStringList({"|sign in refused|user RAVI", "RAVI|sign in|user RAVI"}));
}

void SignInTest::givingUpEndsTheStart()
{
    ShopFolder shop;
    Answerer answerer({Answerer::giveUp()});
    RecordingMessages messages;
    const auto started = Program::start(shop.files, messages);
    QVERIFY(!started.program);
    QCOMPARE(started.exitCode, 0);
    QVERIFY(answerer.done());
}

void SignInTest::threeWrongTriesPauseTheWindow()
{
    ShopFolder shop;
    // Starts as true, so the check at the end passes only if the timer below really saw the button
    // disabled.
    bool okEnabled = true;
    QString note;
    Answerer answerer({Answerer::type("ASHA", "guess-one"), Answerer::type("ASHA", "guess-two"),
                       Answerer::type("ASHA", "guess-three")});
    // The paused window is looked at, then closed.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CredentialsDialog*>(QApplication::activeModalWidget());
        // done() holds the look back until the third try has been made. The window must then be
        // rejected here, since no step is left to close it and Program::start would go on waiting.
        if (!answerer.done() || !dialog || !dialog->isVisible())
            return;
        okEnabled = dialog->findChild<QPushButton*>(QLatin1String(CredentialsDialog::kOk))->isEnabled();
        note = noteOf(*dialog);
        look.stop();
        dialog->reject();
    });
    look.start(20);
    RecordingMessages messages;
    const auto started = Program::start(shop.files, messages);
    QVERIFY(!started.program);
    QVERIFY(!okEnabled);
    QCOMPARE(note, QString("Three wrong tries: wait 30 seconds, then sign in again."));
}

void SignInTest::signingOutSwitchesTheUser()
{
    ShopFolder shop;
    Answerer answerer({Answerer::type("RAVI", kClerkPassword), Answerer::type("ASHA", kOwnerPassword)});
    RecordingMessages messages;
    const auto started = Program::start(shop.files, messages);
    QVERIFY(started.program);
    MainWindow& window = started.program->mainWindow();
    auto* signOut = window.menuBar()->findChild<QAction*>(QStringLiteral("signOut"));
    QVERIFY(signOut);
    QCOMPARE(signOut->text(), QString("Sign &Out"));
    // The second sign-in happens inside the running program, so the same window object must
    // survive the change of user. QTRY_COMPARE runs events until ASHA's sign-in has reached the
    // title.
    signOut->trigger();
    QTRY_COMPARE(window.windowTitle(), QString("ASHA (owner)"));
    QVERIFY(answerer.done());
    QVERIFY(window.isVisible());
    QCOMPARE(shop.journal(started.program->store()).mid(4),
             QStringList({"RAVI|sign in|user RAVI", "RAVI|sign out|user RAVI", "ASHA|sign in|user ASHA"}));
}

// Approver and password are typed when approve is true; otherwise the approval window is given up
// and they go unused. The column journalled holds only the rows after the clerk's own sign-in.
void SignInTest::aClerksCancelNeedsTheOwner_data()
{
    QTest::addColumn<QString>("approver");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("approve");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("journalled");
    QTest::newRow("the owner's password") << "ASHA" << kOwnerPassword << true
                                          << QStringList{"Stock Returned Successfully", "Invoice Cancelled Successfully"}
                                          << QStringList{"RAVI|approval|user ASHA", "RAVI|cancel|sales C 1"};
    QTest::newRow("a wrong password")
        << "ASHA" << kClerkPassword << true
        << QStringList{"The owner's name or password is wrong: cancelling a voucher was not done."}
        << QStringList{"RAVI|approval refused|user ASHA"};
    QTest::newRow("no approval")
        << "" << "" << false
        << QStringList{"Cancelling a voucher needs the owner: the owner signs in, or gives the owner's password when asked."}
        << QStringList{};
}

void SignInTest::aClerksCancelNeedsTheOwner()
{
    QFETCH(QString, approver);
    QFETCH(QString, password);
    QFETCH(bool, approve);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, journalled);
    ShopFolder shop;
    // The first step signs the clerk in. The second stays queued until the cancel button brings up
    // the approval window.
    Answerer answerer({Answerer::type("RAVI", kClerkPassword),
                       approve ? Answerer::type(approver, password) : Answerer::giveUp()});
    RecordingMessages messages;
    const auto started = Program::start(shop.files, messages);
    QVERIFY(started.program);
    Screen* sales = started.program->mainWindow().openScreen(kSalesForm);
    sales->findChild<QLineEdit*>(QLatin1String(voucherctl::kType))->setText(QStringLiteral("C"));
    auto* number = sales->findChild<QLineEdit*>(QLatin1String(voucherctl::kNumber));
    number->setText(QStringLiteral("1"));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Return);
    // What was said while the voucher was called up is dropped, so the later take() returns only
    // what the cancelling said. The yes queued next must be there before the click, which returns
    // only when the approval window has been dealt with.
    messages.take();
    messages.answer({true});
    sales->findChild<QPushButton*>(QLatin1String(voucherctl::kCancel))->click();
    QVERIFY(answerer.done());
    QCOMPARE(messages.take(), shown);
    const Store& store = started.program->store();
    // Five rows are skipped: four from the set-up and one for the clerk's sign-in.
    QCOMPARE(shop.journal(store).mid(5), journalled);
    // The last expected message decides the count. "Invoice Cancelled Successfully" means that no
    // sale is left; the two refusals contain "cancelling" or "Cancelling" but not "Cancelled", so
    // for them the one sale must still be there.
    QCOMPARE(store.scalar(QStringLiteral("select count(*) from salesmain")).toInt(), shown.last().contains("Cancelled") ? 0 : 1);
}

void SignInTest::aShopWithoutUsersStartsWithoutSignIn()
{
    QTemporaryDir dir;
    const ProgramFiles files{dir.path()};
    // No Answerer is set up here: were a sign-in window to open, nothing would close it and the
    // start would not return.
    createDatabase(files.database());
    RecordingMessages messages;
    const auto started = Program::start(files, messages);
    QVERIFY(started.program);
    QCOMPARE(started.program->mainWindow().windowTitle(), QString("ZELVOR"));
    QVERIFY(!started.program->mainWindow().menuBar()->findChild<QAction*>(QStringLiteral("signOut")));
}

QTEST_MAIN(SignInTest)
#include "tst_signin.moc"
