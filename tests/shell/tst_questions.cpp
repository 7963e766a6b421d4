// Every question whose Yes destroys or ends something, asked the way the program asks it: in a
// real message box, through the messages that also log it. A stray Enter must keep everything.
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/messages.h"
#include "screens/common/screen.h"
#include "screens/common/textbox.h"
#include "screens/masters/partycontrols.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shell/loggedmessages.h"
#include "shell/mainwindow.h"
#include "shell/program.h"
#include "store/backup.h"
#include "store/database.h"
#include "support/faults.h"
#include "support/gui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Presses Enter in every message box that comes up while it lives, and keeps what each showed.
class EnterInEveryBox {
public:
    // A modal box runs its own event loop, and the call that raised it does not return until the
    // box closes. The timer fires inside that loop, so the object must exist before the action
    // that asks the question.
    EnterInEveryBox()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Null when no modal widget is up or when it is not a message box; such ticks do
            // nothing and the next one looks again.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            // Recorded before the key is pressed, since Enter closes the box.
            texts << box->text();
            noIcon = noIcon && box->icon() == QMessageBox::NoIcon;
            // Enter presses the box's default button, so the default alone decides what happens to
            // the data.
            QTest::keyClick(box, Qt::Key_Return);
            if (box->isVisible())
                box->reject(); // a box that Enter did not close: the test fails on its texts
        });
        m_timer.start(20);
    }

    QStringList texts;
    // Stays true when no box came up at all, so it means something only together with a check of
    // texts.
    bool noIcon = true;

private:
    // The connection ends with the timer, which is destroyed together with this object, so the
    // captured pointer is not used afterwards.
    QTimer m_timer;
};

// A shop folder whose database holds the party RAVI with sales invoice C 1 and purchase voucher
// C 1, each with its stock row, and the messages the program shows its boxes with.
struct ShopFolder {
    ShopFolder()
    {
        // Local to the constructor, so this handle is gone before a test starts the program on the
        // same file.
        const auto store = createDatabase(files.database());
        for (const char* sql : {
                 "INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'RAVI')",
                 "INSERT INTO sales (cmpid, psrno, invoice, prodname, party, model, qty, rate, amount, trans, status) "
                 "VALUES ('HUL', 1, '1', 'SOAP', 'RAVI', 'S1', 2, 12.5, 25, 'C', 'u')",
                 "INSERT INTO salesmain (invoice, dat, datkey, party, trans, netamt) VALUES (1, '03/14/2026', 20260314, 'RAVI', 'C', 25)",
                 "INSERT INTO purchase (cmpid, psrno, pono, prodname, party, model, qty, rate, amount, trans, status) "
                 "VALUES ('HUL', 1, '1', 'SOAP', 'RAVI', 'S1', 10, 12.5, 125, 'C', 'u')",
                 "INSERT INTO purchasemain (pono, dat, datkey, party, trans, netamt) VALUES (1, '03/14/2026', 20260314, 'RAVI', 'C', 125)",
                 "INSERT INTO stock (cmpid, psrno, prodname, model, totqty, usedqty, stk) "
                 "VALUES ('HUL', 1, 'SOAP', 'S1', 10, 2, 8)"})
            store->exec(QString::fromLatin1(sql));
    }

    // Every row of the tables a question could change.
    QStringList rows() const
    {
        // Opened read-only and only for this call, so taking the snapshot cannot change what it
        // compares.
        const Store store(files.database(), Store::Access::ReadOnly);
        QStringList all;
        // The ledger gets no rows in the constructor, so any entry that a question caused would
        // show up as an extra line.
        for (const char* table : {"sales", "salesmain", "purchase", "purchasemain", "stock", "ledger", "suppliermaster"}) {
            // The fixed order makes two snapshots comparable as plain lists.
            QSqlQuery query = store.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
            while (query.next()) {
                QStringList values;
                for (int c = 0; c < query.record().count(); ++c)
                    values << query.value(c).toString();
                // One line for each row, in the form table:value|value. A NULL and an empty text
                // look alike here, so a change from one to the other would not be noticed.
                all << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
            }
        }
        return all;
    }

    // Members are initialised in this order and depend on it: files takes its path from dir, and
    // messages refers to boxes. The temporary folder is destroyed last.
    QTemporaryDir dir;
    ProgramFiles files{dir.path()};
    BoxMessages boxes;
    LoggedMessages messages{boxes};
};

} // namespace

class QuestionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterKeepsTheVoucher_data();
    void enterKeepsTheVoucher();
    void enterKeepsTheParty();
    void enterLeavesTheLockToItsHolder();
    void enterLeavesTheDatabaseInPlaceOfTheBackup();
};

// Crosses the two voucher screens with the two buttons; a button asks the same question on both
// screens.
void QuestionsTest::enterKeepsTheVoucher_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    const QString cancel = QStringLiteral("Are You Sure You Want To Cancel Invoice");
    const QString settle = QStringLiteral("Are You Sure You Want To End Inventory");
    QTest::newRow("sales cancel") << kSalesForm << voucherctl::kCancel << cancel;
    QTest::newRow("sales End Inventory") << kSalesForm << voucherctl::kEndInventory << settle;
    QTest::newRow("purchase cancel") << kPurchaseForm << voucherctl::kCancel << cancel;
    QTest::newRow("purchase End Inventory") << kPurchaseForm << voucherctl::kEndInventory << settle;
}

void QuestionsTest::enterKeepsTheVoucher()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    QFETCH(QString, question);
    ShopFolder shop;
    // Taken before the program starts, so a change made while starting or closing would fail the
    // test as well.
    const QStringList before = shop.rows();
    auto started = Program::start(shop.files, shop.messages);
    QVERIFY(started.program);
    MainWindow& window = started.program->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Screen* screen = window.showScreen(form);
    // Type C and number 1 name the voucher stored by ShopFolder, on the sales and on the purchase
    // side alike; Enter in the number box then calls it up.
    control<TextBox>(screen, voucherctl::kType)->setText(QStringLiteral("C"));
    auto* number = control<TextBox>(screen, voucherctl::kNumber);
    number->setText(QStringLiteral("1"));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Return);
    // click() does nothing on a disabled button, so without this check a voucher that was not
    // found would only show as a missing question.
    QVERIFY(control<QPushButton>(screen, button)->isEnabled());
    {
        // Lives just for the click, so Enter is not pressed in boxes that come up when the program
        // closes.
        EnterInEveryBox enter;
        control<QPushButton>(screen, button)->click();
        // Compares the whole list, so a second box or a different question fails too.
        QCOMPARE(enter.texts, QStringList{question});
        QVERIFY(enter.noIcon);
    }
    // Ends the program before the tables are read again, so anything it writes on closing is
    // included in the comparison.
    started.program.reset();
    QCOMPARE(shop.rows(), before);
}

void QuestionsTest::enterKeepsTheParty()
{
    ShopFolder shop;
    const QStringList before = shop.rows();
    auto started = Program::start(shop.files, shop.messages);
    QVERIFY(started.program);
    MainWindow& window = started.program->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Screen* screen = window.showScreen(QString::fromLatin1(kPartyMasterForm));
    auto* name = control<TextBox>(screen, partyctl::kName);
    name->setFocus();
    // Typing "ra" and then clicking in the list brings the party's full name into the box. The
    // comparison below makes sure that RAVI is the chosen party before Delete is pressed.
    QTest::keyClicks(name, QStringLiteral("ra"));
    clickCell(control<Grid>(screen, partyctl::kPartyList), 1, 0);
    QCOMPARE(name->text(), QStringLiteral("RAVI"));
    {
        EnterInEveryBox enter;
        control<QPushButton>(screen, partyctl::kDelete)->click();
        QCOMPARE(enter.texts, QStringList{QStringLiteral("Are You Sure")});
        QVERIFY(enter.noIcon);
    }
    started.program.reset();
    QCOMPARE(shop.rows(), before);
}

// A lock left by a copy on another computer, which may still be running there.
void QuestionsTest::enterLeavesTheLockToItsHolder()
{
    ShopFolder shop;
    {
        // Takes the lock without waiting and releases it at the end of the block, so this process
        // does not hold it when the file is written by hand.
        QLockFile own(shop.files.lock());
        QVERIFY(own.tryLock(0));
    }
    QFile::remove(shop.files.lock());
    QFile lock(shop.files.lock());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // Written in the line layout of a QLockFile, with till-2 as the host. A process number from
    // another host says nothing about the processes here, so the program has to ask.
    lock.write("4242\nzelvor\ntill-2\n0123456789abcdef0123456789abcdef\n01234567-89ab-cdef-0123-456789abcdef\n");
    lock.close();
    // Read back after closing, when the buffered text has reached the file, to serve as the copy
    // for the final comparison.
    const QByteArray held = fileBytes(shop.files.lock());
    // The question comes up inside Program::start, so the helper must already be running when that
    // is called.
    EnterInEveryBox enter;
    const auto started = Program::start(shop.files, shop.messages);
    // With the lock left to its holder no program is handed back, so the shop is not opened a
    // second time.
    QVERIFY(!started.program);
    // Guards the first() below, which needs a text in the list; a second question would fail here
    // too.
    QCOMPARE(enter.texts.size(), 1);
    QVERIFY2(enter.texts.first().endsWith(QLatin1String("Take the lock over?")), qPrintable(enter.texts.first()));
    QVERIFY(enter.noIcon);
    // Byte for byte the same, so the lock was neither taken over nor rewritten.
    QCOMPARE(fileBytes(shop.files.lock()), held);
}

// A damaged database and a good backup: Enter keeps the damaged file where it is, untouched.
void QuestionsTest::enterLeavesTheDatabaseInPlaceOfTheBackup()
{
    ShopFolder shop;
    {
        // The backup is made while the database is still good. The store is local to this block,
        // so it is gone before the file is overwritten.
        const auto store = openDatabase(shop.files.database(), shop.files.backups());
        backupDatabase(*store, shop.files.backups(), QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
    }
    QFile damaged(shop.files.database());
    // Truncate drops the old contents, so the 8192 bytes written next are the entire file. They
    // lack the header that an SQLite database begins with, so it cannot be opened as one.
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(8192, 'z'));
    damaged.close();
    // Started before Program::start, because the offer of the backup is made while the program is
    // starting.
    EnterInEveryBox enter;
    const auto started = Program::start(shop.files, shop.messages);
    QVERIFY(!started.program);
    QCOMPARE(enter.texts.size(), 1);
    QVERIFY2(enter.texts.first().contains(QLatin1String("Put it in the file's place?")), qPrintable(enter.texts.first()));
    QVERIFY(enter.noIcon);
    // Neither the backup nor a newly created database has replaced the damaged bytes.
    QCOMPARE(fileBytes(shop.files.database()), QByteArray(8192, 'z'));
    // No file of this name pattern may appear either, so the damaged database was not set aside
    // under such a name.
    QCOMPARE(QDir(shop.dir.path()).entryList({QStringLiteral("zelvor.db.unusable-*")}), QStringList());
}

QTEST_MAIN(QuestionsTest)
#include "tst_questions.moc"
