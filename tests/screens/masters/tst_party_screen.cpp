/*
 * Drives the party master screen by typing, clicking and key presses, then checks its boxes, its
 * list, the recorded messages and the rows of suppliermaster. A test works on its own PartyScreen,
 * whose fixture holds the database and the message record, so nothing passes from one test to the
 * next. Rows are mostly stored after the screen has opened on an empty table, so the ID box still
 * offers 1 until an activation, a pick or a save changes it. Picking a party from the list is what
 * arms Update, and several tests follow how long that lasts.
 */
#include "masterfixture.h"
#include "screens/masters/partycontrols.h"
#include "screens/masters/partyscreen.h"
#include "shop/partyfixture.h"

#include <QComboBox>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::partyctl;

namespace {

const QString kSure = QStringLiteral("Are You Sure");

using PartyScreen = ShownScreen<PartyMasterScreen>;

// Picks RAMA STORES from the list by a click on its name.
void pickRama(const PartyScreen& s)
{
    // Row 0 of the list holds the headings, so row 1 is the first match; column 0 is the name and
    // column 1 the ID, which is refused as a pick.
    s.type(kName, QStringLiteral("ram"));
    clickCell(s.grid(kPartyList), 1, 0);
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name.
class PartyScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void activationPreparesANewParty();
    void typedPartyIsSavedWithPhoneAndMobileApart();
    void pickFillsPhoneAndMobileTheRightWayRound_data();
    void pickFillsPhoneAndMobileTheRightWayRound();
    void wrongPicks_data();
    void wrongPicks();
    void searchFollowsTypingAndEscHides();
    void savingAPickedPartyIsRefused();
    void updateWritesOnceAfterAPick();
    void deleteAsksAndLeavesThePartyShown();
    void deleteWithoutIdAsksNothing();
    void cancelThenSaveStoresNothing();
    void failedSaveKeepsTheTypedParty();
    void activationAfterAPickClearsTheParty();
    void accTypeListAndTabOrder();
};

// Opens on an empty table, then activates again over stored parties. The offered ID goes from 1 to
// 6, the highest stored ID 5 plus one; counting the three rows would give 4, which is not
// expected.
void PartyScreenTest::activationPreparesANewParty()
{
    PartyScreen s;
    QCOMPARE(s.text(kId), QStringLiteral("1"));
    // Focus may arrive only after events are processed, so this check retries instead of looking
    // once.
    QTRY_VERIFY(s.box(kName)->hasFocus());
    storeParties(s.fixture.db);
    for (const char* name : {kName, kShortName, kAddress, kCity, kMobile, kPhone, kPin, kCbso})
        s.box(name)->setText(QStringLiteral("OLD"));
    s.screen.activate();
    QCOMPARE(s.text(kId), QStringLiteral("6"));
    for (const char* name : {kName, kShortName, kAddress, kCity, kMobile, kPhone, kPin})
        QVERIFY2(s.text(name).isEmpty(), name);
    // This box is left out of the clearing loop above because its text outlives an activation.
    QCOMPARE(s.text(kCbso), QStringLiteral("OLD"));
    QCOMPARE(s.grid(kPartyList)->columnWidthTwips(0), 3000);
}

// Different values for phone and mobile make a swap of the two columns show up in the stored row.
// The boxes turn typed small letters into capitals, so "c" reads back as "C".
void PartyScreenTest::typedPartyIsSavedWithPhoneAndMobileApart()
{
    PartyScreen s;
    s.type(kName, QStringLiteral("rama stores"));
    s.type(kShortName, QStringLiteral("rs"));
    s.type(kAddress, QStringLiteral("main rd"));
    s.type(kCity, QStringLiteral("salem"));
    s.type(kPhone, QStringLiteral("0427-1111"));
    s.type(kMobile, QStringLiteral("98400"));
    s.type(kPin, QStringLiteral("636001"));
    s.type(kCbso, QStringLiteral("c"));
    control<QComboBox>(&s.screen, kAccType)->setCurrentIndex(0);
    // Replaces the offered 1, so the save must use the ID in the box; the next number offered is
    // then 2 + 1 = 3.
    s.box(kId)->setText(QStringLiteral("2"));
    s.click(kSave);
    QCOMPARE(s.fixture.messages.take(), QStringList{kPartyAdded});
    QCOMPARE(parties(s.fixture.db), QStringList{kRama});
    QCOMPARE(s.text(kId), QStringLiteral("3"));
    QCOMPARE(s.text(kName), QString());
    QCOMPARE(s.text(kCbso), QStringLiteral("C"));
}

void PartyScreenTest::pickFillsPhoneAndMobileTheRightWayRound_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("click") << false;
    QTest::newRow("Enter") << true;
}

// Click and Enter must lead to the same result. The stored phone and mobile differ, so filling
// either box from the wrong column fails here.
void PartyScreenTest::pickFillsPhoneAndMobileTheRightWayRound()
{
    QFETCH(bool, byEnter);
    PartyScreen s;
    storeParties(s.fixture.db);
    // A pick does not fill this box, so the marker text has to be there afterwards.
    s.box(kCbso)->setText(QStringLiteral("KEPT"));
    s.type(kName, QStringLiteral("ra"));
    QCOMPARE(s.grid(kPartyList)->dataRows(), 2);
    if (byEnter) {
        // A key press carries no cell position, so the current cell is set to the name in row 1
        // first.
        s.grid(kPartyList)->setCurrent(1, 0);
        s.pressEnterIn(kPartyList);
    } else {
        clickCell(s.grid(kPartyList), 1, 0);
    }
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.text(kName), QStringLiteral("RAMA STORES"));
    QCOMPARE(s.text(kId), QStringLiteral("2"));
    QCOMPARE(s.text(kPhone), QStringLiteral("0427-1111"));
    QCOMPARE(s.text(kMobile), QStringLiteral("98400"));
    QCOMPARE(s.text(kShortName), QStringLiteral("RS"));
    QCOMPARE(s.text(kAddress), QStringLiteral("MAIN RD"));
    QCOMPARE(s.text(kCity), QStringLiteral("SALEM"));
    QCOMPARE(s.text(kPin), QStringLiteral("636001"));
    QCOMPARE(s.text(kCbso), QStringLiteral("KEPT"));
    QVERIFY(!s.grid(kPartyList)->isVisible());
}

void PartyScreenTest::wrongPicks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The two messages differ in a capital letter and a leading space, so the exact comparison
    // also tells which refusal was given.
    QTest::newRow("ID column") << "ram" << "Wrong Selection";
    QTest::newRow("no data row") << "zz" << " Wrong selection";
}

void PartyScreenTest::wrongPicks()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PartyScreen s;
    storeParties(s.fixture.db);
    s.type(kName, typed);
    // The typed text decides the route: "ram" lists a party, whose ID cell is clicked, while "zz"
    // lists none and leaves Enter to act on a list without data rows.
    if (s.grid(kPartyList)->dataRows() > 0)
        clickCell(s.grid(kPartyList), 1, 1);
    else
        s.pressEnterIn(kPartyList);
    // take also empties the record, so the later check of shown sees only what Update adds.
    QCOMPARE(s.fixture.messages.take(), QStringList{message});
    QCOMPARE(s.text(kName), typed.toUpper());
    QCOMPARE(s.text(kId), QStringLiteral("1"));
    QVERIFY(s.grid(kPartyList)->isVisible());
    // A refused pick does not arm Update, so this click neither writes nor says anything.
    s.click(kUpdate);
    QVERIFY(s.fixture.messages.shown.isEmpty());
}

void PartyScreenTest::searchFollowsTypingAndEscHides()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    Grid* list = s.grid(kPartyList);
    s.type(kName, QStringLiteral("r"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->text(0, 0), QStringLiteral("suppname"));
    QCOMPARE(list->text(0, 1), QStringLiteral("ID"));
    QCOMPARE(list->dataRows(), 2);
    // These keys extend the "r" already in the box to "rav", which narrows the list from two
    // parties to the one with ID 5.
    QTest::keyClicks(s.box(kName), QStringLiteral("av"));
    QCOMPARE(list->dataRows(), 1);
    QCOMPARE(list->text(1, 1), QStringLiteral("5"));
    QTest::keyClick(s.box(kName), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    // A click in the name box brings the hidden list back without any change to the text.
    QTest::mouseClick(s.box(kName), Qt::LeftButton);
    QVERIFY(list->isVisible());
}

// The refusal goes by the ID, not the name: the name is changed to one not yet stored, yet ID 2
// still belongs to the picked party. The boxes keep their content after the refusal.
void PartyScreenTest::savingAPickedPartyIsRefused()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    pickRama(s);
    s.box(kName)->setText(QStringLiteral("SECOND RAMA"));
    s.click(kSave);
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Party ID 2 is already used by another party")});
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
    QCOMPARE(s.text(kName), QStringLiteral("SECOND RAMA"));
    QCOMPARE(s.text(kId), QStringLiteral("2"));
}

// One pick allows one successful update. Update is silent before the pick, writes once after it,
// and is silent again until another pick, although the boxes still show the party.
void PartyScreenTest::updateWritesOnceAfterAPick()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    s.click(kUpdate);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    pickRama(s);
    s.box(kCbso)->setText(QStringLiteral("B"));
    s.box(kCity)->setText(QStringLiteral("ERODE"));
    s.click(kUpdate);
    QCOMPARE(s.fixture.messages.take(), QStringList{kPartyUpdated});
    // Index 1 is the party with ID 2, as the stored IDs are 1, 2 and 5. The changed city and the B
    // must be there with the other columns untouched.
    QCOMPARE(parties(s.fixture.db).at(1), QStringLiteral("2|RAMA STORES|RS|MAIN RD|ERODE|0427-1111|98400|636001|B|"));
    QCOMPARE(s.text(kCity), QStringLiteral("ERODE"));
    s.box(kCity)->setText(QStringLiteral("NOT WRITTEN"));
    s.click(kUpdate);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QVERIFY(parties(s.fixture.db).at(1).contains(QLatin1String("|ERODE|")));
}

void PartyScreenTest::deleteAsksAndLeavesThePartyShown()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    pickRama(s);
    // The answers are used in order: the first Delete gets No and the second gets Yes.
    s.fixture.messages.answer({false, true});
    s.click(kDelete);
    QCOMPARE(s.fixture.messages.questions, QStringList{kSure});
    // No is the default button: an Enter keeps the party.
    QCOMPARE(s.fixture.messages.askedDefaultNo, QStringList{kSure});
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
    s.click(kDelete);
    QCOMPARE(s.fixture.messages.take(), QStringList{kPartyDeleted});
    QCOMPARE(s.fixture.db.rows(QStringLiteral("select ID from suppliermaster order by ID")), (QStringList{"1", "5"}));
    QCOMPARE(s.text(kName), QStringLiteral("RAMA STORES"));
    QCOMPARE(s.text(kId), QStringLiteral("2"));
    const QStringList left = parties(s.fixture.db);
    // Deleting does not disarm the earlier pick, so Update still runs with ID 2; it finds no row
    // and reports that.
    s.click(kUpdate);
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("No party with Party ID 2; nothing was changed")});
    QCOMPARE(parties(s.fixture.db), left);
}

void PartyScreenTest::deleteWithoutIdAsksNothing()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    // Cancel empties the ID box, which the later Delete needs.
    s.click(kCancel);
    // With a Yes waiting, a question could not be what stops the delete; the ID check has to come
    // before any question.
    s.fixture.messages.answer({true});
    s.click(kDelete);
    QVERIFY(s.fixture.messages.questions.isEmpty());
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Party ID must be a number")});
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
}

// After Cancel the first Save only prepares a new party: it offers ID 6, drops the typed name and
// stores nothing. The second Save then writes the row.
void PartyScreenTest::cancelThenSaveStoresNothing()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    s.type(kCbso, QStringLiteral("s"));
    s.type(kName, QStringLiteral("first try"));
    s.click(kCancel);
    for (const char* name : {kShortName, kId, kAddress, kMobile, kPhone, kPin, kName, kCity})
        QVERIFY2(s.text(name).isEmpty(), name);
    QCOMPARE(s.text(kCbso), QStringLiteral("S"));
    s.type(kName, QStringLiteral("gopal"));
    s.click(kSave);
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
    QCOMPARE(s.text(kId), QStringLiteral("6"));
    QCOMPARE(s.text(kName), QString());
    s.type(kName, QStringLiteral("gopal"));
    s.click(kSave);
    QCOMPARE(s.fixture.messages.take(), QStringList{kPartyAdded});
    // The six empty columns between GOPAL and S show that nothing from before Cancel reached the
    // row except this one box, which Cancel and Save both leave alone.
    QCOMPARE(parties(s.fixture.db).last(), QStringLiteral("6|GOPAL|||||||S|"));
}

// A database error must reach the user as one message and leave the typed boxes and the offered ID
// as they were, so the save can be tried again.
void PartyScreenTest::failedSaveKeepsTheTypedParty()
{
    PartyScreen s;
    s.fixture.db.failInserts(QStringLiteral("suppliermaster"));
    s.type(kName, QStringLiteral("gopal"));
    s.type(kPhone, QStringLiteral("221"));
    s.click(kSave);
    const QStringList shown = s.fixture.messages.take();
    // The size is checked before first is called, because first needs a list that is not empty.
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QLatin1String("injected failure")), qPrintable(shown.first()));
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 0);
    QCOMPARE(s.text(kId), QStringLiteral("1"));
    QCOMPARE(s.text(kName), QStringLiteral("GOPAL"));
    QCOMPARE(s.text(kPhone), QStringLiteral("221"));
}

// Activation empties the boxes and offers ID 6 but does not disarm the pick. Update therefore
// still runs, now with ID 6, and reports that no such party exists.
void PartyScreenTest::activationAfterAPickClearsTheParty()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    pickRama(s);
    s.screen.activate();
    QCOMPARE(s.text(kId), QStringLiteral("6"));
    QCOMPARE(s.text(kName), QString());
    QCOMPARE(s.text(kPhone), QString());
    const QStringList before = parties(s.fixture.db);
    s.click(kUpdate);
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("No party with Party ID 6; nothing was changed")});
    QCOMPARE(parties(s.fixture.db), before);
}

void PartyScreenTest::accTypeListAndTabOrder()
{
    PartyScreen s;
    auto* accType = control<QComboBox>(&s.screen, kAccType);
    // Nothing is chosen at first, although the list holds two entries.
    QCOMPARE(accType->currentText(), QString());
    QCOMPARE(accType->count(), 2);
    QCOMPARE(accType->itemText(0), QStringLiteral("Asset"));
    QCOMPARE(accType->itemText(1), QStringLiteral("Liability"));
    // Fifteen steps visit the fourteen other controls and end on the name box again, which proves
    // that the order is a closed ring.
    QCOMPARE(s.tabWalk(kName, 15), (QStringList{kShortName, kCity, kMobile, kPhone, kAddress, kPin, kCbso, kAccType,
                                                kSave, kId, kDelete, kUpdate, kCancel, kClose, kName}));
}

// Supplies main for this test program. The moc file has to be included below because the Q_OBJECT
// class is declared in a source file, not in a header.
QTEST_MAIN(PartyScreenTest)
#include "tst_party_screen.moc"
