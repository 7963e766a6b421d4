#include "masterfixture.h"
#include "screens/masters/partyscreen.h"
#include "shop/partyfixture.h"

#include <QComboBox>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kSure = QStringLiteral("Are You Sure");

using PartyScreen = ShownScreen<PartyMasterScreen>;

// Picks RAMA STORES from the list by a click on its name.
void pickRama(const PartyScreen& s)
{
    s.type("txtsuppname", QStringLiteral("ram"));
    clickCell(s.grid("MSHFlexGrid1"), 1, 0);
}

} // namespace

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

void PartyScreenTest::activationPreparesANewParty()
{
    PartyScreen s;
    QCOMPARE(s.text("Text2"), QStringLiteral("1"));
    QTRY_VERIFY(s.box("txtsuppname")->hasFocus());
    storeParties(s.fixture.db);
    for (const char* name : {"txtsuppname", "Text1", "txtsuppaddress", "txtsuppcity", "txtphone", "txtfax", "txtpin", "Text3"})
        s.box(name)->setText(QStringLiteral("OLD"));
    s.screen.activate();
    QCOMPARE(s.text("Text2"), QStringLiteral("6"));
    for (const char* name : {"txtsuppname", "Text1", "txtsuppaddress", "txtsuppcity", "txtphone", "txtfax", "txtpin"})
        QVERIFY2(s.text(name).isEmpty(), name);
    QCOMPARE(s.text("Text3"), QStringLiteral("OLD"));
    QCOMPARE(s.grid("MSHFlexGrid1")->columnWidthTwips(0), 3000);
}

void PartyScreenTest::typedPartyIsSavedWithPhoneAndMobileApart()
{
    PartyScreen s;
    s.type("txtsuppname", QStringLiteral("rama stores"));
    s.type("Text1", QStringLiteral("rs"));
    s.type("txtsuppaddress", QStringLiteral("main rd"));
    s.type("txtsuppcity", QStringLiteral("salem"));
    s.type("txtfax", QStringLiteral("0427-1111"));
    s.type("txtphone", QStringLiteral("98400"));
    s.type("txtpin", QStringLiteral("636001"));
    s.type("Text3", QStringLiteral("c"));
    control<QComboBox>(&s.screen, QStringLiteral("Combo1"))->setCurrentIndex(0);
    s.box("Text2")->setText(QStringLiteral("2"));
    s.click("cmdrefresh");
    QCOMPARE(s.fixture.messages.take(), QStringList{kPartyAdded});
    QCOMPARE(parties(s.fixture.db), QStringList{kRama});
    QCOMPARE(s.text("Text2"), QStringLiteral("3"));
    QCOMPARE(s.text("txtsuppname"), QString());
    QCOMPARE(s.text("Text3"), QStringLiteral("C"));
}

void PartyScreenTest::pickFillsPhoneAndMobileTheRightWayRound_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("click") << false;
    QTest::newRow("Enter") << true;
}

void PartyScreenTest::pickFillsPhoneAndMobileTheRightWayRound()
{
    QFETCH(bool, byEnter);
    PartyScreen s;
    storeParties(s.fixture.db);
    s.box("Text3")->setText(QStringLiteral("KEPT"));
    s.type("txtsuppname", QStringLiteral("ra"));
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
    QCOMPARE(s.text("txtfax"), QStringLiteral("0427-1111"));
    QCOMPARE(s.text("txtphone"), QStringLiteral("98400"));
    QCOMPARE(s.text("Text1"), QStringLiteral("RS"));
    QCOMPARE(s.text("txtsuppaddress"), QStringLiteral("MAIN RD"));
    QCOMPARE(s.text("txtsuppcity"), QStringLiteral("SALEM"));
    QCOMPARE(s.text("txtpin"), QStringLiteral("636001"));
    QCOMPARE(s.text("Text3"), QStringLiteral("KEPT"));
    QVERIFY(!s.grid("MSHFlexGrid1")->isVisible());
}

void PartyScreenTest::wrongPicks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("ID column") << "ram" << "Wrong Selection";
    QTest::newRow("no data row") << "zz" << " Wrong selection";
}

void PartyScreenTest::wrongPicks()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PartyScreen s;
    storeParties(s.fixture.db);
    s.type("txtsuppname", typed);
    if (s.grid("MSHFlexGrid1")->dataRows() > 0)
        clickCell(s.grid("MSHFlexGrid1"), 1, 1);
    else
        s.pressEnterIn("MSHFlexGrid1");
    QCOMPARE(s.fixture.messages.take(), QStringList{message});
    QCOMPARE(s.text("txtsuppname"), typed.toUpper());
    QCOMPARE(s.text("Text2"), QStringLiteral("1"));
    QVERIFY(s.grid("MSHFlexGrid1")->isVisible());
    s.click("cmdupdate");
    QVERIFY(s.fixture.messages.shown.isEmpty());
}

void PartyScreenTest::searchFollowsTypingAndEscHides()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    Grid* list = s.grid("MSHFlexGrid1");
    s.type("txtsuppname", QStringLiteral("r"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->text(0, 0), QStringLiteral("suppname"));
    QCOMPARE(list->text(0, 1), QStringLiteral("ID"));
    QCOMPARE(list->dataRows(), 2);
    QTest::keyClicks(s.box("txtsuppname"), QStringLiteral("av"));
    QCOMPARE(list->dataRows(), 1);
    QCOMPARE(list->text(1, 1), QStringLiteral("5"));
    QTest::keyClick(s.box("txtsuppname"), Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    QTest::mouseClick(s.box("txtsuppname"), Qt::LeftButton);
    QVERIFY(list->isVisible());
}

void PartyScreenTest::savingAPickedPartyIsRefused()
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

void PartyScreenTest::updateWritesOnceAfterAPick()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    s.click("cmdupdate");
    QVERIFY(s.fixture.messages.shown.isEmpty());
    pickRama(s);
    s.box("Text3")->setText(QStringLiteral("B"));
    s.box("txtsuppcity")->setText(QStringLiteral("ERODE"));
    s.click("cmdupdate");
    QCOMPARE(s.fixture.messages.take(), QStringList{kPartyUpdated});
    QCOMPARE(parties(s.fixture.db).at(1), QStringLiteral("2|RAMA STORES|RS|MAIN RD|ERODE|0427-1111|98400|636001|B|"));
    QCOMPARE(s.text("txtsuppcity"), QStringLiteral("ERODE"));
    s.box("txtsuppcity")->setText(QStringLiteral("NOT WRITTEN"));
    s.click("cmdupdate");
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QVERIFY(parties(s.fixture.db).at(1).contains(QLatin1String("|ERODE|")));
}

void PartyScreenTest::deleteAsksAndLeavesThePartyShown()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    pickRama(s);
    s.fixture.messages.answer({false, true});
    s.click("cmddelete");
    QCOMPARE(s.fixture.messages.questions, QStringList{kSure});
    // No is the default button: an Enter keeps the party.
    QCOMPARE(s.fixture.messages.askedDefaultNo, QStringList{kSure});
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
    s.click("cmddelete");
    QCOMPARE(s.fixture.messages.take(), QStringList{kPartyDeleted});
    QCOMPARE(s.fixture.db.rows(QStringLiteral("select ID from suppliermaster order by ID")), (QStringList{"1", "5"}));
    QCOMPARE(s.text("txtsuppname"), QStringLiteral("RAMA STORES"));
    QCOMPARE(s.text("Text2"), QStringLiteral("2"));
    const QStringList left = parties(s.fixture.db);
    s.click("cmdupdate");
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("No party with Party ID 2; nothing was changed")});
    QCOMPARE(parties(s.fixture.db), left);
}

void PartyScreenTest::deleteWithoutIdAsksNothing()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    s.click("cmdcancle");
    s.fixture.messages.answer({true});
    s.click("cmddelete");
    QVERIFY(s.fixture.messages.questions.isEmpty());
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("Party ID must be a number")});
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
}

void PartyScreenTest::cancelThenSaveStoresNothing()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    s.type("Text3", QStringLiteral("s"));
    s.type("txtsuppname", QStringLiteral("first try"));
    s.click("cmdcancle");
    for (const char* name : {"Text1", "Text2", "txtsuppaddress", "txtphone", "txtfax", "txtpin", "txtsuppname", "txtsuppcity"})
        QVERIFY2(s.text(name).isEmpty(), name);
    QCOMPARE(s.text("Text3"), QStringLiteral("S"));
    s.type("txtsuppname", QStringLiteral("gopal"));
    s.click("cmdrefresh");
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 3);
    QCOMPARE(s.text("Text2"), QStringLiteral("6"));
    QCOMPARE(s.text("txtsuppname"), QString());
    s.type("txtsuppname", QStringLiteral("gopal"));
    s.click("cmdrefresh");
    QCOMPARE(s.fixture.messages.take(), QStringList{kPartyAdded});
    QCOMPARE(parties(s.fixture.db).last(), QStringLiteral("6|GOPAL|||||||S|"));
}

void PartyScreenTest::failedSaveKeepsTheTypedParty()
{
    PartyScreen s;
    s.fixture.db.failInserts(QStringLiteral("suppliermaster"));
    s.type("txtsuppname", QStringLiteral("gopal"));
    s.type("txtfax", QStringLiteral("221"));
    s.click("cmdrefresh");
    const QStringList shown = s.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QLatin1String("injected failure")), qPrintable(shown.first()));
    QCOMPARE(s.fixture.db.count(QStringLiteral("suppliermaster")), 0);
    QCOMPARE(s.text("Text2"), QStringLiteral("1"));
    QCOMPARE(s.text("txtsuppname"), QStringLiteral("GOPAL"));
    QCOMPARE(s.text("txtfax"), QStringLiteral("221"));
}

void PartyScreenTest::activationAfterAPickClearsTheParty()
{
    PartyScreen s;
    storeParties(s.fixture.db);
    pickRama(s);
    s.screen.activate();
    QCOMPARE(s.text("Text2"), QStringLiteral("6"));
    QCOMPARE(s.text("txtsuppname"), QString());
    QCOMPARE(s.text("txtfax"), QString());
    const QStringList before = parties(s.fixture.db);
    s.click("cmdupdate");
    QCOMPARE(s.fixture.messages.take(), QStringList{QStringLiteral("No party with Party ID 6; nothing was changed")});
    QCOMPARE(parties(s.fixture.db), before);
}

void PartyScreenTest::accTypeListAndTabOrder()
{
    PartyScreen s;
    auto* accType = control<QComboBox>(&s.screen, QStringLiteral("Combo1"));
    QCOMPARE(accType->currentText(), QString());
    QCOMPARE(accType->count(), 2);
    QCOMPARE(accType->itemText(0), QStringLiteral("Asset"));
    QCOMPARE(accType->itemText(1), QStringLiteral("Liability"));
    QCOMPARE(s.tabWalk("txtsuppname", 15),
             (QStringList{"Text1", "txtsuppcity", "txtphone", "txtfax", "txtsuppaddress", "txtpin", "Text3", "Combo1",
                          "cmdrefresh", "Text2", "cmddelete", "cmdupdate", "cmdcancle", "cmdclose", "txtsuppname"}));
}

QTEST_MAIN(PartyScreenTest)
#include "tst_party_screen.moc"
