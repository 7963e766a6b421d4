#include "access/users.h"
#include "screens/common/datepicker.h"
#include "screens/common/forms.h"
#include "screens/common/grid.h"
#include "screens/common/gridexport.h"
#include "screens/common/ownergate.h"
#include "screens/masters/partycontrols.h"
#include "screens/masters/partyscreen.h"
#include "screens/users/entries.h"
#include "screens/users/journalcontrols.h"
#include "screens/users/journalscreen.h"
#include "screens/users/userscontrols.h"
#include "screens/users/usersscreen.h"
#include "screens/vouchers/entries.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shop/vouchers/cancelling.h"
#include "shop/vouchers/discount.h"
#include "shop/fixture.h"
#include "shop/vouchers/voucherbook.h"
#include "shop/vouchers/voucherkey.h"
#include "store/journal.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// A gate that answers every deed alike, and keeps the deeds it was asked.
class AnsweringGate final : public OwnerGate {
public:
    explicit AnsweringGate(bool answer) : m_answer(answer) {}
    bool allows(OwnerDeed deed) override
    {
        // Noted before answering, so refused deeds are in the list as well, in the order they were
        // asked.
        asked << deed;
        return m_answer;
    }
    QList<OwnerDeed> asked;

private:
    bool m_answer;
};

template <class T>
T* child(QWidget* screen, const char* name)
{
    return control<T>(screen, QLatin1String(name));
}

// Builds the first entry whose form name matches. A null result has two possible causes, an
// unknown form name or an entry that declined to make its screen, so a caller that expects null
// needs a second check to tell them apart. The caller owns the screen returned.
Screen* makeScreen(AppContext& context, const std::vector<ScreenEntry>& entries, const QString& formName)
{
    for (const ScreenEntry& entry : entries) {
        if (entry.formName == formName)
            return entry.make(context);
    }
    return nullptr;
}

} // namespace

class OwnerScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void usersAreKeptOnTheirScreen();
    void theJournalIsListedFilteredAndExported();
    void theGapsSayWhatBecameOfEachNumber();
    void theOwnersScreensAskTheGate();
    void aRefusedDeedChangesNothing_data();
    void aRefusedDeedChangesNothing();
};

void OwnerScreensTest::usersAreKeptOnTheirScreen()
{
    TestContext fixture;
    UsersScreen screen(fixture.context);
    showActive(&screen);
    screen.activate();
    using namespace usersctl;
    child<QLineEdit>(&screen, kName)->setText(QStringLiteral("ASHA"));
    child<QComboBox>(&screen, kRole)->setCurrentText(QStringLiteral("owner"));
    child<QLineEdit>(&screen, kPassword)->setText(QStringLiteral("kesar-mango-41"));
    QCOMPARE(child<QLineEdit>(&screen, kPassword)->echoMode(), QLineEdit::Password);
    child<QPushButton>(&screen, kAdd)->click();
    // Taking the messages also empties the list, so each check sees just what came since the one
    // before.
    QCOMPARE(fixture.messages.take(), QStringList{"ASHA was added as owner."});
    // The password is wiped from the box after a successful add, so the next user needs one typed
    // anew.
    QCOMPARE(child<QLineEdit>(&screen, kPassword)->text(), QString());
    Grid* users = child<Grid>(&screen, kUsers);
    QCOMPARE(users->dataRows(), 1);
    QCOMPARE(users->text(1, 0) + " " + users->text(1, 1), QString("ASHA owner"));

    child<QLineEdit>(&screen, kName)->setText(QStringLiteral("RAVI"));
    child<QComboBox>(&screen, kRole)->setCurrentText(QStringLiteral("clerk"));
    // Five characters, below the minimum of eight: the add is refused and the grid stays at one
    // row.
    child<QLineEdit>(&screen, kPassword)->setText(QStringLiteral("short"));
    child<QPushButton>(&screen, kAdd)->click();
    QCOMPARE(fixture.messages.take(), QStringList{"A password needs at least 8 characters."});
    QCOMPARE(users->dataRows(), 1);

    // Typed before the row is clicked: the click replaces RAVI with ASHA in the name box but
    // leaves the password, and the reset uses both.
    child<QLineEdit>(&screen, kPassword)->setText(QStringLiteral("new-owner-pass"));
    clickCell(users, 1, 0);
    QCOMPARE(child<QLineEdit>(&screen, kName)->text(), QString("ASHA"));
    child<QPushButton>(&screen, kReset)->click();
    QCOMPARE(fixture.messages.take(), QStringList{"ASHA has a new password."});
    QVERIFY(checkPassword(fixture.db.store(), "ASHA", "new-owner-pass"));

    // The answer must be waiting before the click, because the question is asked while the click
    // is handled.
    fixture.messages.answer({true});
    child<QPushButton>(&screen, kRemove)->click();
    QCOMPARE(fixture.messages.questions.last(), QString("Remove the user ASHA?"));
    QCOMPARE(fixture.messages.take(), QStringList{"ASHA was removed."});
    QCOMPARE(users->dataRows(), 0);
}

void OwnerScreensTest::theJournalIsListedFilteredAndExported()
{
    TestContext fixture;
    stockVoucherShop(fixture.db);
    // A connection of its own, whose user is switched between the actions: RAVI posts voucher 1,
    // ASHA posts voucher 2 and then cancels it.
    const auto counter = fixture.db.connect();
    counter->setUser(QStringLiteral("RAVI"));
    postLine(*counter, salesBook(), voucherLine("1", "C", "SOAP", "2", "12.5"));
    counter->setUser(QStringLiteral("ASHA"));
    postLine(*counter, salesBook(), voucherLine("2", "C", "TEA", "1", "45"));
    cancelVoucher(*counter, VoucherKey(salesBook(), "2", "C"), fixture.dates);

    JournalScreen screen(fixture.context);
    showActive(&screen);
    screen.activate();
    using namespace journalctl;
    Grid* journal = child<Grid>(&screen, kJournal);
    QCOMPARE(journal->dataRows(), 4); // the opening row and three actions
    QCOMPARE(journal->text(0, 4), QString("Action"));
    // The newest action is in the last row. A key reads book, type, number, although VoucherKey
    // takes the number before the type.
    QCOMPARE(journal->text(4, 3) + "|" + journal->text(4, 4) + "|" + journal->text(4, 5), QString("ASHA|cancel|sales C 2"));
    QCOMPARE(journal->text(4, 2), QSysInfo::machineHostName());

    child<QLineEdit>(&screen, kUser)->setText(QStringLiteral("ASHA"));
    child<QPushButton>(&screen, kShow)->click();
    // ASHA's post and her cancel. Adding the action below leaves just the post, so the two filters
    // work together.
    QCOMPARE(journal->dataRows(), 2);
    child<QLineEdit>(&screen, kAction)->setText(QStringLiteral("post"));
    child<QPushButton>(&screen, kShow)->click();
    QCOMPARE(journal->dataRows(), 1);
    QCOMPARE(journal->text(1, 5), QString("sales C 2"));

    // Days before today hold nothing.
    child<QLineEdit>(&screen, kUser)->clear();
    child<QLineEdit>(&screen, kAction)->clear();
    child<DatePicker>(&screen, kTo)->setDate(QDate::currentDate().addDays(-1));
    child<DatePicker>(&screen, kFrom)->setDate(QDate::currentDate().addDays(-3));
    child<QPushButton>(&screen, kShow)->click();
    QCOMPARE(journal->dataRows(), 0);

    child<DatePicker>(&screen, kTo)->setDate(QDate::currentDate());
    // The start stays three days back and the end is today again, so the period covers the actions
    // once more.
    child<QPushButton>(&screen, kShow)->click();
    // Splitting at the line feed leaves the carriage return on each line, which is why the
    // expected heading ends in one.
    const QList<QByteArray> csv = gridCsv(*journal).split('\n');
    QCOMPARE(csv.first(), QByteArray("No,When,Counter,User,Action,Key,Before,After\r"));
    QVERIFY2(csv.at(2).contains(",RAVI,post,sales C 1,,"), csv.at(2).constData());
}

void OwnerScreensTest::theGapsSayWhatBecameOfEachNumber()
{
    TestContext fixture;
    stockVoucherShop(fixture.db);
    const auto counter = fixture.db.connect();
    counter->setUser(QStringLiteral("RAVI"));
    for (const char* number : {"1", "2", "3"})
        postLine(*counter, salesBook(), voucherLine(number, "C", "SOAP", "1", "12.5"));
    cancelVoucher(*counter, VoucherKey(salesBook(), "2", "C"), fixture.dates);
    // Written straight into the table, past the posting code, to open a wide gap after voucher 3.
    fixture.db.exec(QStringLiteral("insert into salesmain (invoice, dat, party, trans, netamt) values (30, '03/14/2026', 'X', 'C', 1)"));
    // Purchase number 2 is there to show that the books are counted apart: its gap is number 1,
    // and the sale cancelled under number 2 has no part in it.
    postLine(*counter, purchaseBook(), voucherLine("2", "C", "TEA", "1", "40"));

    JournalScreen screen(fixture.context);
    showActive(&screen);
    screen.activate();
    Grid* gaps = child<Grid>(&screen, journalctl::kGaps);
    QStringList rows;
    // The fourth text is cut at " at ", which drops the time of the action, as that differs from
    // run to run.
    for (int r = 1; r <= gaps->dataRows(); ++r)
        rows << QStringList{gaps->text(r, 0), gaps->text(r, 1), gaps->text(r, 2), gaps->text(r, 3).section(" at ", 0, 0)}
                    .join('|');
    // Sales has 1, 3 and 30 left. Number 2 is a single gap and is explained from the journal,
    // while 4 to 29 is given as a count, 29 - 4 + 1 = 26.
    QCOMPARE(rows, QStringList({"sales|C|2|cancel by RAVI on " + QSysInfo::machineHostName(), "sales|C|4-29|26 numbers missing",
                                "purchase|C|1|the journal says nothing of it"}));
}

void OwnerScreensTest::theOwnersScreensAskTheGate()
{
    TestContext fixture;
    AnsweringGate refusing(false);
    fixture.context.gate = &refusing;
    QVERIFY(!makeScreen(fixture.context, userScreens(), kUsersForm));
    QVERIFY(!makeScreen(fixture.context, userScreens(), kJournalForm));
    // Shows that both entries were found and did ask; the null results above would look the same
    // for a misspelt form name.
    QCOMPARE(refusing.asked, QList<OwnerDeed>({OwnerDeed::ManageUsers, OwnerDeed::ReadJournal}));
}

// The same steps run under both answers, so the allowed run proves that it is the gate, and not a
// faulty step, that stops the refused one.
void OwnerScreensTest::aRefusedDeedChangesNothing_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("refused") << false;
    QTest::newRow("allowed") << true;
}

void OwnerScreensTest::aRefusedDeedChangesNothing()
{
    QFETCH(bool, allowed);
    TestContext fixture;
    stockVoucherShop(fixture.db);
    postVoucherLine(fixture.db, salesBook(), voucherLine("1", "C", "SOAP", "2", "12.5"));
    // 2 pieces at 12.5 make 25, and 10 percent off leaves the 22.5 expected below when the change
    // is refused.
    applyDiscount(fixture.db.store(), VoucherKey(salesBook(), "1", "C"), "10", "25");
    fixture.db.exec(QStringLiteral("insert into suppliermaster (ID, suppname) values (7, 'MOHAN')"));
    // Declared before the screens, so it outlives them, and set in the context before either of
    // them is made.
    AnsweringGate gate(allowed);
    fixture.context.gate = &gate;

    // A stored discount changed on the Sales screen.
    std::unique_ptr<Screen> sales(makeScreen(fixture.context, voucherScreens(), kSalesForm));
    showActive(sales.get());
    sales->activate();
    using namespace voucherctl;
    child<QLineEdit>(sales.get(), kType)->setText(QStringLiteral("C"));
    auto* number = child<QLineEdit>(sales.get(), kNumber);
    number->setText(QStringLiteral("1"));
    number->setFocus();
    // Enter in the number box recalls the stored voucher, so the discount box holds 10 before it
    // is changed.
    QTest::keyClick(number, Qt::Key_Return);
    auto* discount = child<QLineEdit>(sales.get(), kDiscount);
    discount->setFocus();
    discount->setText(QStringLiteral("50"));
    // Moving the focus away ends the edit, and that is when the gate is asked. If allowed, 50
    // percent off 25 stores 12.5; if refused, the row keeps its values and the box goes back to
    // 10.
    child<QLineEdit>(sales.get(), kQty)->setFocus();
    QCOMPARE(fixture.db.rows(QStringLiteral("select dis, gd from salesmain")), QStringList{allowed ? "50|12.5" : "10|22.5"});
    QCOMPARE(discount->text(), allowed ? QString("50") : QString("10"));
    // Typing the stored discount again asks nothing.
    discount->setFocus();
    child<QLineEdit>(sales.get(), kQty)->setFocus();

    // A party deleted on the Party Master.
    PartyMasterScreen party(fixture.context);
    showActive(&party);
    party.activate();
    child<QLineEdit>(&party, partyctl::kId)->setText(QStringLiteral("7"));
    // Queued ahead so that a confirmation question does not hold up the deletion; in the refused
    // run the party must remain even with a yes waiting.
    fixture.messages.answer({true});
    child<QPushButton>(&party, partyctl::kDelete)->click();
    QCOMPARE(fixture.db.count(QStringLiteral("suppliermaster")), allowed ? 0 : 1);

    // One question for each deed in both runs. A second ChangeDiscount here would mean that
    // leaving the box unchanged had asked again.
    QCOMPARE(gate.asked, QList<OwnerDeed>({OwnerDeed::ChangeDiscount, OwnerDeed::ChangeMaster}));
}

QTEST_MAIN(OwnerScreensTest)
#include "tst_ownerscreens.moc"
