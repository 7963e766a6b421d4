/*
 * Covers parties at two levels: nextPartyId, saveParty, updateParty and deleteParty called
 * directly on a test database, then the party screen driven by keys and clicks. The screen carries
 * state between buttons: activation proposes the next ID and makes Save add a party, Cancel takes
 * that away, and a pick from the list lets Update write once. ShownScreen activates the screen
 * before a test stores its parties, so the proposed ID stays 1 until another activation, a pick or
 * a save changes it.
 */
#include "masterfixture.h"
#include "screens/masters/party.h"
#include "screens/masters/partyscreen.h"
#include "store/errors.h"

#include <QComboBox>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kAdded = QStringLiteral("party added successfully");
const QString kUpdated = QStringLiteral("party updated successfully");
const QString kDeleted = QStringLiteral("Supplier deleted");
const QString kSure = QStringLiteral("Are You Sure");

using PartyScreen = ShownScreen<PartyMasterScreen>;

// One line per party in ID order, with columns in the order of the select; a NULL column reads
// back as empty text.
QStringList parties(const TestDb& db)
{
    return db.rows(QStringLiteral(
        "select ID, suppname, shortname, address, city, phone, mobile, pin, cbso, acctype from suppliermaster order by ID"));
}

const QString kRama = QStringLiteral("2|RAMA STORES|RS|MAIN RD|SALEM|0427-1111|98400|636001|C|Asset");

// Three parties, IDs 1, 2 and 5; RAMA STORES has phone 0427-1111 and mobile 98400.
void storeParties(const TestDb& db)
{
    db.exec(QStringLiteral(
        "insert into suppliermaster (ID, suppname, shortname, address, city, phone, mobile, pin, cbso, acctype) values "
        "(1, 'KANNAN', 'K', 'A', 'B', 'P1', 'M1', '1', 'S', 'Asset'), "
        "(2, 'RAMA STORES', 'RS', 'MAIN RD', 'SALEM', '0427-1111', '98400', '636001', 'C', 'Asset'), "
        "(5, 'RAVI', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
}

// Phone and mobile get different texts so that a swap would show. Short name, address, city, pin
// and cbso are left unset and come back empty.
PartyFields party(const QString& id, const QString& name)
{
    PartyFields fields;
    fields.id = id;
    fields.name = name;
    fields.phone = QStringLiteral("PH");
    fields.mobile = QStringLiteral("MOB");
    fields.accType = QStringLiteral("Liability");
    return fields;
}

// Picks RAMA STORES from the list by a click on its name.
void pickRama(const PartyScreen& s)
{
    // Needs storeParties first. "RAM" matches RAMA STORES but not RAVI, so row 1 is certain to be
    // the right party.
    s.type("txtsuppname", QStringLiteral("ram"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
}

} // namespace

class PartyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextId_data();
    void nextId();
    void saveChecksTheId_data();
    void saveChecksTheId();
    void saveWhenNotAddingStoresNothing();
    void updateAndDeleteByIdOnly();
    void updateAndDeleteRefuseABadId();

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
    void activationAfterAPickClearsTheParty();
    void accTypeListAndTabOrder();
};

// The next ID is one above the highest stored: 1, 2 and 5 give 6, not the free 3. An empty table
// starts at 1.
void PartyTest::nextId_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<qint64>("next");
    QTest::newRow("no party") << "" << qint64(1);
    QTest::newRow("gaps are not filled") << "1,2,5" << qint64(6);
    QTest::newRow("past nine") << "1,2,3,4,5,6,7,8,9" << qint64(10);
    QTest::newRow("past a 16-bit counter") << "32767" << qint64(32768);
}

void PartyTest::nextId()
{
    QFETCH(QString, ids);
    QFETCH(qint64, next);
    TestDb db;
    // Skipping empty parts matters for the "no party" row: splitting an empty text would otherwise
    // give one empty part and store an ID of 0.
    for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db.exec(QStringLiteral("insert into suppliermaster (ID, suppname) values (?, 'P')"), {id.toLongLong()});
    QCOMPARE(nextPartyId(db.store()), next);
}

// An empty refusal means the save must succeed. A free ID below the highest, such as 3, is
// accepted even though it would not be proposed.
void PartyTest::saveChecksTheId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("new ID") << "6" << "";
    QTest::newRow("a gap's ID") << "3" << "";
    QTest::newRow("ID already stored") << "2" << "Party ID 2 is already used by another party";
    QTest::newRow("empty ID") << "" << "Party ID must be a number";
    QTest::newRow("ID not a number") << "X2" << "Party ID must be a number";
    QTest::newRow("ID with a fraction") << "6.5" << "Party ID must be a whole number";
}

void PartyTest::saveChecksTheId()
{
    QFETCH(QString, id);
    QFETCH(QString, refusal);
    TestDb db;
    storeParties(db);
    const QStringList before = parties(db);
    // Both outcomes are checked here: a save that should have been refused fails at the QVERIFY2,
    // and an unexpected refusal fails in the catch, where its text is compared with an empty one.
    try {
        const PartySaved saved = saveParty(db.store(), party(id, QStringLiteral("NEW")), true);
        QVERIFY2(refusal.isEmpty(), "refused input was stored");
        QCOMPARE(saved.messages, QStringList{kAdded});
        // The comparison adds 1 when it holds: saving ID 6 makes the next 7, while saving 3 leaves
        // 5 the highest and the next still 6.
        QCOMPARE(saved.nextId, qint64(6) + (id == QLatin1String("6")));
        QVERIFY(parties(db).contains(id + QStringLiteral("|NEW||||PH|MOB|||Liability")));
        QCOMPARE(parties(db).size(), 4);
    } catch (const UserError& error) {
        QCOMPARE(error.text(), refusal);
        QCOMPARE(parties(db), before);
    }
}

// With the last argument false the ID is not even checked: an empty one brings no refusal, nothing
// is stored, and the next ID is still worked out.
void PartyTest::saveWhenNotAddingStoresNothing()
{
    TestDb db;
    storeParties(db);
    const PartySaved saved = saveParty(db.store(), party(QString(), QStringLiteral("NEW")), false);
    QVERIFY(saved.messages.isEmpty());
    QCOMPARE(saved.nextId, qint64(6));
    QCOMPARE(db.count(QStringLiteral("suppliermaster")), 3);
}

void PartyTest::updateAndDeleteByIdOnly()
{
    TestDb db;
    storeParties(db);
    QCOMPARE(updateParty(db.store(), party(QStringLiteral("5"), QStringLiteral("RAVI & SONS"))).messages,
             QStringList{kUpdated});
    QCOMPARE(parties(db).last(), QStringLiteral("5|RAVI & SONS||||PH|MOB|||Liability"));
    // RAMA STORES is unchanged, so the update reached only the row with ID 5.
    QCOMPARE(parties(db).at(1), kRama);
    QCOMPARE(deleteParty(db.store(), QStringLiteral("5")).messages, QStringList{kDeleted});
    // With 5 gone the highest ID is 2, so a deleted highest ID does lead to a lower proposal.
    QCOMPARE(nextPartyId(db.store()), qint64(3));
    const QStringList left = parties(db);
    // Updating or deleting an ID that is no longer stored reports the same success as before and
    // changes no row.
    QCOMPARE(updateParty(db.store(), party(QStringLiteral("5"), QStringLiteral("GONE"))).messages, QStringList{kUpdated});
    QCOMPARE(deleteParty(db.store(), QStringLiteral("5")).messages, QStringList{kDeleted});
    QCOMPARE(parties(db), left);
}

void PartyTest::updateAndDeleteRefuseABadId()
{
    TestDb db;
    storeParties(db);
    const QStringList before = parties(db);
    // Both an empty ID and one that is not a number must throw before the database is touched, for
    // update and delete alike.
    for (const QString& id : {QString(), QStringLiteral("ABC")}) {
        QVERIFY_THROWS_EXCEPTION(InputError, updateParty(db.store(), party(id, QStringLiteral("X"))));
        QVERIFY_THROWS_EXCEPTION(InputError, deleteParty(db.store(), id));
    }
    QCOMPARE(parties(db), before);
}

void PartyTest::activationPreparesANewParty()
{
    PartyScreen s;
    // The constructor activated the screen on an empty table, hence 1. Text2 is the box that holds
    // the party ID.
    QCOMPARE(s.text("Text2"), QStringLiteral("1"));
    QTRY_VERIFY(s.box("txtsuppname")->hasFocus());
    storeParties(s.fixture.db);
    // Filled with setText so that the second activation has something to clear.
    for (const char* name : {"txtsuppname", "Text1", "txtsuppaddress", "txtsuppcity", "txtphone", "txtfax", "txtpin", "Text3"})
        s.box(name)->setText(QStringLiteral("OLD"));
    s.screen.activate();
    QCOMPARE(s.text("Text2"), QStringLiteral("6"));
    for (const char* name : {"txtsuppname", "Text1", "txtsuppaddress", "txtsuppcity", "txtphone", "txtfax", "txtpin"})
        QVERIFY2(s.text(name).isEmpty(), name);
    // Text3, which goes to the cbso column, is the one filled box that activation leaves alone.
    QCOMPARE(s.text("Text3"), QStringLiteral("OLD"));
    QCOMPARE(s.grid("MSHFlexGrid1")->columnWidthTwips(0), 3000);
}

void PartyTest::typedPartyIsSavedWithPhoneAndMobileApart()
{
    PartyScreen s;
    s.type("txtsuppname", QStringLiteral("rama stores"));
    s.type("Text1", QStringLiteral("rs"));
    s.type("txtsuppaddress", QStringLiteral("main rd"));
    s.type("txtsuppcity", QStringLiteral("salem"));
    // The box names mislead: txtfax goes to the phone column and txtphone to mobile. Different
    // numbers in the two boxes would expose a swap.
    s.type("txtfax", QStringLiteral("0427-1111"));
    s.type("txtphone", QStringLiteral("98400"));
    s.type("txtpin", QStringLiteral("636001"));
    s.type("Text3", QStringLiteral("c"));
    control<QComboBox>(&s.screen, QStringLiteral("Combo1"))->setCurrentIndex(0);
    // Replaces the proposed 1, so that the stored row equals kRama and the next proposal becomes
    // 3.
    s.box("Text2")->setText(QStringLiteral("2"));
    s.click("cmdrefresh");
    QCOMPARE(s.fixture.messages.take(), QStringList{kAdded});
    QCOMPARE(parties(s.fixture.db), QStringList{kRama});
    QCOMPARE(s.text("Text2"), QStringLiteral("3"));
    QCOMPARE(s.text("txtsuppname"), QString());
    // A save empties the name but keeps Text3, ready for the next party.
    QCOMPARE(s.text("Text3"), QStringLiteral("C"));
}

void PartyTest::pickFillsPhoneAndMobileTheRightWayRound_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("click") << false;
    QTest::newRow("Enter") << true;
}

void PartyTest::pickFillsPhoneAndMobileTheRightWayRound()
{
    QFETCH(bool, byEnter);
    PartyScreen s;
    storeParties(s.fixture.db);
    s.box("Text3")->setText(QStringLiteral("KEPT"));
    s.type("txtsuppname", QStringLiteral("ra"));
    // "RA" matches RAMA STORES and RAVI; KANNAN is left out. Row 1 is RAMA STORES.
    QCOMPARE(s.grid("MSHFlexGrid1")->dataRows(), 2);
    if (byEnter) {
        s.grid("MSHFlexGrid1")->setCurrent(1, 0);
        s.pressEnterIn("MSHFlexGrid1");
    } else {
        clickCell(s.grid("MSHFlexGrid1"), 1, 0);
    }
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.text("txtsuppname"), QStringLiteral("RAMA STORES"));
    QCOMPARE(s.text("Text2"), QStringLiteral("2"));
    // The same crossing as when saving: txtfax shows the phone and txtphone the mobile.
    QCOMPARE(s.text("txtfax"), QStringLiteral("0427-1111"));
    QCOMPARE(s.text("txtphone"), QStringLiteral("98400"));
    QCOMPARE(s.text("Text1"), QStringLiteral("RS"));
    QCOMPARE(s.text("txtsuppaddress"), QStringLiteral("MAIN RD"));
    QCOMPARE(s.text("txtsuppcity"), QStringLiteral("SALEM"));
    QCOMPARE(s.text("txtpin"), QStringLiteral("636001"));
    // A pick does not load cbso, so RAMA's C does not replace what was in the box.
    QCOMPARE(s.text("Text3"), QStringLiteral("KEPT"));
    QVERIFY(!s.grid("MSHFlexGrid1")->isVisible());
}

// The two refusals have different texts, one with a leading space and a small s, and they are
// compared exactly.
void PartyTest::wrongPicks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("ID column") << "ram" << "Wrong Selection";
    QTest::newRow("no data row") << "zz" << " Wrong selection";
}

void PartyTest::wrongPicks()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PartyScreen s;
    storeParties(s.fixture.db);
    s.type("txtsuppname", typed);
    // "ram" leaves a row, so its ID in column 1 is clicked. "zz" finds nothing, so Enter in the
    // empty list takes the place of a click.
    if (s.grid("MSHFlexGrid1")->dataRows() > 0)
        clickCell(s.grid("MSHFlexGrid1"), 1, 1);
    else
        s.pressEnterIn("MSHFlexGrid1");
    QCOMPARE(s.fixture.messages.take(), QStringList{message});
    QCOMPARE(s.text("txtsuppname"), typed.toUpper());
    // Still the ID proposed on the empty table, so the refused pick loaded nothing.
    QCOMPARE(s.text("Text2"), QStringLiteral("1"));
    QVERIFY(s.grid("MSHFlexGrid1")->isVisible());
    // A refused pick must not enable Update: the click stays silent.
    s.click("cmdupdate");
    QVERIFY(s.fixture.messages.shown.isEmpty());
}

void PartyTest::searchFollowsTypingAndEscHides()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    Grid* list = s.grid("MSHFlexGrid1");
    s.type("txtsuppname", QStringLiteral("r"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->text(0, 0), QStringLiteral("suppname"));
    QCOMPARE(list->text(0, 1), QStringLiteral("ID"));
    QCOMPARE(list->dataRows(), 2);
    // Adds to the text already there, giving RAV, so the list narrows from two rows to RAVI with
    // ID 5.
    QTest::keyClicks(s.box("txtsuppname"), QStringLiteral("av"));
    QCOMPARE(list->dataRows(), 1);
    QCOMPARE(list->text(1, 1), QStringLiteral("5"));
    QTest::keyClick(s.box("txtsuppname"), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QTest::mouseClick(s.box("txtsuppname"), Qt::LeftButton);
    QVERIFY(list->isVisible());
}

// After a pick Save still tries to add, now with the picked party's ID, and is refused because 2
// is taken. The edited name and the ID stay in the boxes.
void PartyTest::savingAPickedPartyIsRefused()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    pickRama(s);
    s.box("txtsuppname")->setText(QStringLiteral("SECOND RAMA"));
    s.click("cmdrefresh");
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Party ID 2 is already used by another party")});
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
    QCOMPARE(s.text("txtsuppname"), QStringLiteral("SECOND RAMA"));
    QCOMPARE(s.text("Text2"), QStringLiteral("2"));
}

void PartyTest::updateWritesOnceAfterAPick()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    // Before any pick Update neither writes nor says anything.
    s.click("cmdupdate");
    QVERIFY(s.fixture.messages.shown.isEmpty());
    pickRama(s);
    // Set by hand because the pick leaves Text3 alone; the update writes it to cbso. The expected
    // row ends with an empty acctype, since nothing is chosen in the account type list.
    s.box("Text3")->setText(QStringLiteral("B"));
    s.box("txtsuppcity")->setText(QStringLiteral("ERODE"));
    s.click("cmdupdate");
    QCOMPARE(s.fixture.messages.take(), QStringList{kUpdated});
    QCOMPARE(parties(s.fixture.db).at(1), QStringLiteral("2|RAMA STORES|RS|MAIN RD|ERODE|0427-1111|98400|636001|B|"));
    QCOMPARE(s.text("txtsuppcity"), QStringLiteral("ERODE"));
    // The first update used up the pick. A second one without a new pick is silent and leaves
    // ERODE in the table.
    s.box("txtsuppcity")->setText(QStringLiteral("NOT WRITTEN"));
    s.click("cmdupdate");
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QVERIFY(parties(s.fixture.db).at(1).contains(QLatin1String("|ERODE|")));
}

void PartyTest::deleteAsksAndLeavesThePartyShown()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    pickRama(s);
    // Answers for the two questions to come: the first delete is declined, the second confirmed.
    s.fixture.messages.answer({false, true});
    s.click("cmddelete");
    QCOMPARE(s.fixture.messages.questions, QStringList{kSure});
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
    s.click("cmddelete");
    QCOMPARE(s.fixture.messages.take(), QStringList{kDeleted});
    QCOMPARE(s.fixture.db.rows(QStringLiteral("select ID from suppliermaster order by ID")), (QStringList{"1", "5"}));
    // Deleting does not empty the boxes, and the earlier pick still allows one update. That update
    // finds no row with ID 2, so it reports success and changes nothing.
    QCOMPARE(s.text("txtsuppname"), QStringLiteral("RAMA STORES"));
    QCOMPARE(s.text("Text2"), QStringLiteral("2"));
    const QStringList left = parties(s.fixture.db);
    s.click("cmdupdate");
    QCOMPARE(s.fixture.messages.take(), QStringList{kUpdated});
    QCOMPARE(parties(s.fixture.db), left);
}

void PartyTest::deleteWithoutIdAsksNothing()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    // Cancel empties the ID box. The ID is checked before the question, so the queued yes is never
    // asked for.
    s.click("cmdcancle");
    s.fixture.messages.answer({true});
    s.click("cmddelete");
    QVERIFY(s.fixture.messages.questions.isEmpty());
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Party ID must be a number")});
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
}

void PartyTest::cancelThenSaveStoresNothing()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    s.type("Text3", QStringLiteral("s"));
    s.type("txtsuppname", QStringLiteral("first try"));
    s.click("cmdcancle");
    for (const char* name : {"Text1", "Text2", "txtsuppaddress", "txtphone", "txtfax", "txtpin", "txtsuppname", "txtsuppcity"})
        QVERIFY2(s.text(name).isEmpty(), name);
    // Cancel empties the other text boxes but not Text3.
    QCOMPARE(s.text("Text3"), QStringLiteral("S"));
    s.type("txtsuppname", QStringLiteral("gopal"));
    // After Cancel, Save does not add: no message and no row. It does prepare a new party, with ID
    // 6 proposed and the name emptied, so the name has to be typed again for the second save to
    // store it.
    s.click("cmdrefresh");
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
    QCOMPARE(s.text("Text2"), QStringLiteral("6"));
    QCOMPARE(s.text("txtsuppname"), QString());
    s.type("txtsuppname", QStringLiteral("gopal"));
    s.click("cmdrefresh");
    QCOMPARE(s.fixture.messages.take(), QStringList{kAdded});
    // The S typed before Cancel has stayed in Text3 all along and lands in cbso.
    QCOMPARE(parties(s.fixture.db).last(), QStringLiteral("6|GOPAL|||||||S|"));
}

void PartyTest::activationAfterAPickClearsTheParty()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    pickRama(s);
    s.screen.activate();
    QCOMPARE(s.text("Text2"), QStringLiteral("6"));
    QCOMPARE(s.text("txtsuppname"), QString());
    QCOMPARE(s.text("txtfax"), QString());
    const QStringList before = parties(s.fixture.db);
    // Activation clears the boxes but not the permission to update given by the pick. The update
    // goes to the proposed ID 6, which is not stored, so no row changes.
    s.click("cmdupdate");
    QCOMPARE(s.fixture.messages.take(), QStringList{kUpdated});
    QCOMPARE(parties(s.fixture.db), before);
}

void PartyTest::accTypeListAndTabOrder()
{
    PartyScreen s;
    auto* accType = control<QComboBox>(&s.screen, QStringLiteral("Combo1"));
    // No account type is chosen at first, although the list has two entries.
    QCOMPARE(accType->currentText(), QString());
    QCOMPARE(accType->count(), 2);
    QCOMPARE(accType->itemText(0), QStringLiteral("Asset"));
    QCOMPARE(accType->itemText(1), QStringLiteral("Liability"));
    // Fifteen steps come back to the name box. The tab order has the mobile box, txtphone, before
    // the phone box, txtfax, and the ID box after the save button.
    QCOMPARE(s.tabWalk("txtsuppname", 15),
             (QStringList{"Text1", "txtsuppcity", "txtphone", "txtfax", "txtsuppaddress", "txtpin", "Text3", "Combo1",
                          "cmdrefresh", "Text2", "cmddelete", "cmdupdate", "cmdcancle", "cmdclose", "txtsuppname"}));
}

QTEST_MAIN(PartyTest)
#include "tst_party.moc"
