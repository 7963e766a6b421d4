/*
 * Checks the party master's actions: proposing the next ID, adding, changing and deleting. Most
 * tests start from the parties that storeParties puts in and compare the whole table as text
 * lines, which shows changes to other parties too. Refusals arrive as exceptions, and after each
 * of them the table must be as it was before.
 */
#include "shop/partyfixture.h"
#include "core/errors.h"

#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Phone and mobile get different texts, so a mix-up of the two columns would show in the stored
// line.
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

} // namespace

class PartyActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nextId_data();
    void nextId();
    void saveChecksTheId_data();
    void saveChecksTheId();
    void updateAndDeleteByIdOnly();
    void updateAndDeleteRefuseABadId();
};

void PartyActionsTest::nextId_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<qint64>("next");
    QTest::newRow("no party") << "" << qint64(1);
    // The next ID is the highest one plus one: 1, 2, 5 gives 6, not the free 3.
    QTest::newRow("gaps are not filled") << "1,2,5" << qint64(6);
    QTest::newRow("past nine") << "1,2,3,4,5,6,7,8,9" << qint64(10);
    QTest::newRow("past a 16-bit counter") << "32767" << qint64(32768);
}

void PartyActionsTest::nextId()
{
    QFETCH(QString, ids);
    QFETCH(qint64, next);
    TestDb db;
    // Skipping empty parts makes the empty text insert no party at all; otherwise it would insert
    // one with ID 0.
    for (const QString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db.exec(QStringLiteral("insert into suppliermaster (ID, suppname) values (?, 'P')"), {id.toLongLong()});
    QCOMPARE(nextPartyId(db.store()), next);
}

void PartyActionsTest::saveChecksTheId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("refusal");
    // An empty refusal means that the save must succeed.
    QTest::newRow("new ID") << "6" << "";
    QTest::newRow("a gap's ID") << "3" << "";
    QTest::newRow("ID already stored") << "2" << "Party ID 2 is already used by another party";
    QTest::newRow("empty ID") << "" << "Party ID must be a number";
    QTest::newRow("ID not a number") << "X2" << "Party ID must be a number";
    QTest::newRow("ID with a fraction") << "6.5" << "Party ID must be a whole number";
}

void PartyActionsTest::saveChecksTheId()
{
    QFETCH(QString, id);
    QFETCH(QString, refusal);
    TestDb db;
    storeParties(db);
    const QStringList before = parties(db);
    try {
        const PartySaved saved = addParty(db.store(), party(id, QStringLiteral("NEW")));
        QVERIFY2(refusal.isEmpty(), "refused input was stored");
        QCOMPARE(saved.outcome.texts(), QStringList{kPartyAdded});
        // The comparison adds 1 when it is true. Saving ID 6 moves the next one to 7, while
        // filling the gap at 3 leaves 5 as the highest and the next at 6.
        QCOMPARE(saved.nextId, qint64(6) + (id == QLatin1String("6")));
        QVERIFY(parties(db).contains(id + QStringLiteral("|NEW||||PH|MOB|||Liability")));
        QCOMPARE(parties(db).size(), 4);
    } catch (const UserError& error) {
        // On a row that should succeed, refusal is empty, so an unexpected error fails here and
        // shows its text.
        QCOMPARE(error.text(), refusal);
        QCOMPARE(parties(db), before);
    }
}

void PartyActionsTest::updateAndDeleteByIdOnly()
{
    TestDb db;
    storeParties(db);
    QCOMPARE(updateParty(db.store(), party(QStringLiteral("5"), QStringLiteral("RAVI & SONS"))).texts(),
             QStringList{kPartyUpdated});
    QCOMPARE(parties(db).last(), QStringLiteral("5|RAVI & SONS||||PH|MOB|||Liability"));
    // The neighbouring party must keep its line, which shows that the update went by the ID alone.
    QCOMPARE(parties(db).at(1), kRama);
    QCOMPARE(deleteParty(db.store(), QStringLiteral("5")).texts(), QStringList{kPartyDeleted});
    // With 5 gone the highest ID is 2, so the next is 3: the number of a deleted last party is
    // given out again.
    QCOMPARE(nextPartyId(db.store()), qint64(3));
    // The party is gone: neither action reports a success, and neither changes anything.
    const QStringList left = parties(db);
    const QString none = QStringLiteral("No party with Party ID 5; nothing was changed");
    try {
        updateParty(db.store(), party(QStringLiteral("5"), QStringLiteral("GONE")));
        // Reached only when the call above threw nothing.
        QFAIL("update of no party reported as done");
    } catch (const UserError& error) {
        QCOMPARE(error.text(), none);
    }
    try {
        deleteParty(db.store(), QStringLiteral("5"));
        QFAIL("delete of no party reported as done");
    } catch (const UserError& error) {
        QCOMPARE(error.text(), none);
    }
    QCOMPARE(parties(db), left);
}

void PartyActionsTest::updateAndDeleteRefuseABadId()
{
    TestDb db;
    storeParties(db);
    const QStringList before = parties(db);
    // A null text and one that is no number must both be refused before anything is written. Only
    // the exception type is checked here, not the message.
    for (const QString& id : {QString(), QStringLiteral("ABC")}) {
        QVERIFY_THROWS_EXCEPTION(InputError, updateParty(db.store(), party(id, QStringLiteral("X"))));
        QVERIFY_THROWS_EXCEPTION(InputError, deleteParty(db.store(), id));
    }
    QCOMPARE(parties(db), before);
}

QTEST_GUILESS_MAIN(PartyActionsTest)
#include "tst_party_actions.moc"
