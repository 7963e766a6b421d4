// Two counters saving the same master entry at once, each on a connection of its own: the one
// that stores it second is told what it would be told alone, and the first one's entry stands.
#include "shop/masters/masterimport.h"
#include "shop/partyfixture.h"
#include "shop/productfixture.h"
#include "core/errors.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <functional>

using namespace zelvor;
using namespace zelvor::test;

namespace {

// A save at one counter; what it told when it stored something ("" for nothing to tell).
using Save = std::function<QString(const Store&)>;

PartyFields party(const QString& id, const QString& name)
{
    PartyFields fields;
    fields.id = id;
    fields.name = name;
    fields.accType = QStringLiteral("Liability");
    return fields;
}

Save addsParty(const QString& id, const QString& name)
{
    return [=](const Store& store) { return addParty(store, party(id, name)).outcome.texts().join('\n'); };
}

Save addsProduct(const QString& psrno, const QString& name, const QString& model)
{
    return [=](const Store& store) {
        ProductFields fields;
        fields.cmpid = QStringLiteral("HUL");
        fields.psrno = psrno;
        fields.prodname = name;
        fields.model = model;
        return saveProduct(store, fields).texts().join('\n');
    };
}

// Imports a parties file and writes it; what it refused, a line each.
Save importsParties(const QByteArray& csv)
{
    return [=](const Store& store) {
        QStringList refused;
        for (const RefusedRow& row : importMaster(store, Master::Parties, csv, true).refused)
            refused << QStringLiteral("line %1: %2").arg(row.line).arg(row.reason);
        return refused.join('\n');
    };
}

// Whether a statement on this shop's database waits for a lock another connection holds.
bool someoneWaits(const TestDb& db)
{
    return db.store()
               .scalar(QStringLiteral("select count(*) from pg_stat_activity "
                                      "where datname = current_database() and wait_event_type = 'Lock'"))
               .toInt()
        > 0;
}

struct SecondSave {
    bool waited = false;
    QString told;
};

// Counter A saves and keeps its transaction open; counter B, on a thread of its own as a second
// counter is, saves the same entry meanwhile and so waits for A; then A commits.
SecondSave secondSaveAfterFirst(const TestDb& db, const Save& first, const Save& second)
{
    SecondSave result;
    const auto a = db.connect();
    Transaction holding(*a);
    first(*a);
    std::unique_ptr<QThread> b(QThread::create([&] {
        // A connection belongs to the thread that opened it.
        const auto counter = db.connect();
        try {
            result.told = second(*counter);
        } catch (const UserError& error) {
            result.told = error.text();
        }
    }));
    b->start();
    QElapsedTimer waiting;
    waiting.start();
    while (!(result.waited = someoneWaits(db)) && waiting.elapsed() < 10000)
        QThread::msleep(20);
    holding.commit();
    b->wait();
    return result;
}

} // namespace

Q_DECLARE_METATYPE(Save)

class MasterCountersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondSaveIsToldAsIfAlone_data();
    void secondSaveIsToldAsIfAlone();
};

void MasterCountersTest::secondSaveIsToldAsIfAlone_data()
{
    QTest::addColumn<Save>("first");
    QTest::addColumn<Save>("second");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("rows");
    const QString parties = QStringLiteral("select ID, suppname from suppliermaster order by ID");
    const QString catalogue = QStringLiteral("select cmpid, psrno, prodname from productmaster order by psrno");
    QTest::newRow("a party under the same ID")
        << addsParty("7", "RAVI") << addsParty("7", "RAMA") << "Party ID 7 is already used by another party"
        << parties << QStringList{"7|RAVI"};
    QTest::newRow("a product under the same serial number")
        << addsProduct("3", "SALT", "M9") << addsProduct("3", "SUGAR", "M10")
        << "Product Sr. No 3 is already used by another product of company HUL" << catalogue
        << QStringList{"HUL|3|SALT"};
    QTest::newRow("an imported party under the same ID")
        << addsParty("7", "RAVI")
        << importsParties("ID,suppname,shortname,address,city,phone,mobile,pin,cbso,acctype\r\n"
                          "7,RAMA,,,,,,,,Liability\r\n8,RAVI,,,,,,,,Liability\r\n")
        << "line 2: Party ID 7 is already used by another party" << parties << QStringList{"7|RAVI"};
}

void MasterCountersTest::secondSaveIsToldAsIfAlone()
{
    QFETCH(Save, first);
    QFETCH(Save, second);
    QFETCH(QString, told);
    QFETCH(QString, stored);
    QFETCH(QStringList, rows);
    TestDb db;
    const SecondSave result = secondSaveAfterFirst(db, first, second);
    QVERIFY2(result.waited, "the second counter never waited for the first");
    QCOMPARE(result.told, told);
    QCOMPARE(db.rows(stored), rows);
}

QTEST_GUILESS_MAIN(MasterCountersTest)
#include "tst_mastercounters.moc"
