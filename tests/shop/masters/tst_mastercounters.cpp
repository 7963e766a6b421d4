// Two counters working on the same master entry at once, each on a connection of its own: the one
// that comes second is told what it would be told alone, and what the first one stored stands.
#include "shop/masters/companymaster.h"
#include "shop/masters/masterimport.h"
#include "shop/partyfixture.h"
#include "shop/productfixture.h"
#include "core/errors.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>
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

Save changesParty(const QString& id, const QString& name)
{
    return [=](const Store& store) { return updateParty(store, party(id, name)).texts().join('\n'); };
}

Save deletesParty(const QString& id)
{
    return [=](const Store& store) { return deleteParty(store, id).texts().join('\n'); };
}

Save nothing()
{
    return [](const Store&) { return QString(); };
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

Save addsCompany(const QString& code, const QString& name)
{
    return [=](const Store& store) {
        CompanyFields fields;
        fields.code = code;
        fields.name = name;
        return saveCompany(store, fields).texts().join('\n');
    };
}

// Renames the product HUL 1 as the Product Master's Update does.
Save renamesProduct(const QString& name)
{
    return [=](const Store& store) {
        ProductFields fields;
        fields.cmpid = QStringLiteral("HUL");
        fields.psrno = QStringLiteral("1");
        fields.prodname = name;
        fields.model = QStringLiteral("M1");
        return updateProduct(store, fields).texts().join('\n');
    };
}

// The product HUL 1, SOAP, with its stock row.
Save soapInStock()
{
    return [](const Store& store) {
        const QString told = addsProduct("1", "SOAP", "M1")(store);
        store.exec(QStringLiteral("insert into stock (prodname, model, totqty, usedqty, stk) values ('SOAP', 'M1', 20, 5, 15)"));
        return told;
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

// Whether a statement on this server database waits for a lock another connection holds.
bool someoneWaitsOnTheServer(const TestDb& db)
{
    return db.engine() == Engine::Server
        && db.store()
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
// counter is, saves the same entry meanwhile and so waits for A; then A commits. The server shows
// B's wait; on the file, where A holds the whole file, B's clerk is told of it after a moment.
SecondSave secondSaveAfterFirst(const TestDb& db, const Save& first, const Save& second)
{
    SecondSave result;
    const auto a = db.connect();
    Transaction holding(*a);
    first(*a);
    std::atomic<bool> bWasTold = false;
    std::unique_ptr<QThread> b(QThread::create([&] {
        // A connection belongs to the thread that opened it.
        const auto counter = db.connect();
        counter->setWaitWatcher([&bWasTold](const QString& text) {
            if (!text.isEmpty())
                bWasTold = true;
            return true;
        });
        try {
            result.told = second(*counter);
        } catch (const UserError& error) {
            result.told = error.text();
        }
    }));
    b->start();
    QElapsedTimer waiting;
    waiting.start();
    while (!(result.waited = bWasTold || someoneWaitsOnTheServer(db)) && waiting.elapsed() < 10000)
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
    QTest::addColumn<Save>("before");
    QTest::addColumn<Save>("first");
    QTest::addColumn<Save>("second");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("rows");
    const QString parties = QStringLiteral("select ID, suppname from suppliermaster order by ID");
    const QString catalogue = QStringLiteral("select cmpid, psrno, prodname from productmaster order by psrno");
    QTest::newRow("a party under the same ID")
        << nothing() << addsParty("7", "RAVI") << addsParty("7", "RAMA") << "Party ID 7 is already used by another party"
        << parties << QStringList{"7|RAVI"};
    QTest::newRow("a product under the same serial number")
        << nothing() << addsProduct("3", "SALT", "M9") << addsProduct("3", "SUGAR", "M10")
        << "Product Sr. No 3 is already used by another product of company HUL" << catalogue
        << QStringList{"HUL|3|SALT"};
    QTest::newRow("a product under the same name")
        << nothing() << addsProduct("3", "SALT", "M9") << addsProduct("4", "SALT", "M10")
        << "Product already exist and assign to other product please choose another" << catalogue
        << QStringList{"HUL|3|SALT"};
    QTest::newRow("a product under the same item code")
        << nothing() << addsProduct("3", "SALT", "M9") << addsProduct("4", "SUGAR", "M9")
        << "Item Code already exist and assign to other product please choose another" << catalogue
        << QStringList{"HUL|3|SALT"};
    QTest::newRow("a product renamed to a name added meanwhile")
        << soapInStock() << addsProduct("2", "SALT", "M2") << renamesProduct("SALT")
        << "Product already exist and assign to other product please choose another" << catalogue
        << QStringList{"HUL|1|SOAP", "HUL|2|SALT"};
    QTest::newRow("a company under the same code")
        << nothing() << addsCompany("HUL", "HINDUSTAN") << addsCompany("HUL", "HUL LTD")
        << "company id already used try another id" << "select cmpid, companyname from companymaster"
        << QStringList{"HUL|HINDUSTAN"};
    QTest::newRow("an imported party under the same ID")
        << nothing() << addsParty("7", "RAVI")
        << importsParties("ID,suppname,shortname,address,city,phone,mobile,pin,cbso,acctype\r\n"
                          "7,RAMA,,,,,,,,Liability\r\n8,RAVI,,,,,,,,Liability\r\n")
        << "line 2: Party ID 7 is already used by another party" << parties << QStringList{"7|RAVI"};
    QTest::newRow("a change of a party deleted meanwhile")
        << addsParty("5", "RAVI") << deletesParty("5") << changesParty("5", "RAVI & SONS")
        << "No party with Party ID 5; nothing was changed" << parties << QStringList{};
    QTest::newRow("a product renamed twice: its stock follows the second name")
        << soapInStock() << renamesProduct("SOAP BAR") << renamesProduct("SOAP CAKE")
        << "product updated successfully"
        << "select p.prodname, s.stk from productmaster p left join stock s on s.prodname = p.prodname"
        << QStringList{"SOAP CAKE|15"};
    QTest::newRow("a deletion of a party deleted meanwhile")
        << addsParty("5", "RAVI") << deletesParty("5") << deletesParty("5")
        << "No party with Party ID 5; nothing was changed" << parties << QStringList{};
}

void MasterCountersTest::secondSaveIsToldAsIfAlone()
{
    QFETCH(Save, before);
    QFETCH(Save, first);
    QFETCH(Save, second);
    QFETCH(QString, told);
    QFETCH(QString, stored);
    QFETCH(QStringList, rows);
    TestDb db;
    before(db.store());
    const SecondSave result = secondSaveAfterFirst(db, first, second);
    QVERIFY2(result.waited, "the second counter never waited for the first");
    QCOMPARE(result.told, told);
    QCOMPARE(db.rows(stored), rows);
}

QTEST_GUILESS_MAIN(MasterCountersTest)
#include "tst_mastercounters.moc"
