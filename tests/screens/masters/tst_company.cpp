#include "masterfixture.h"
#include "screens/masters/companyscreen.h"
#include "shop/company.h"
#include "store/errors.h"

#include <QPointer>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const QString kAdded = QStringLiteral("Company Added Successfully");
const QString kCodeUsed = QStringLiteral("company id already used try another id");

const char* const kBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5"};

using CompanyScreen = ShownScreen<CompanyMasterScreen>;

QStringList companies(const TestDb& db)
{
    return db.rows(QStringLiteral("select cmpid, companyname, shortname, address, pin from companymaster order by rowid"));
}

} // namespace

class CompanyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codeMustBeNew_data();
    void codeMustBeNew();
    void savedEmptyFieldsAreEmptyTexts();
    void typedCompanyIsSavedInCapitalsAndBoxesEmptied();
    void usedCodeKeepsTheTypedText();
    void failedInsertIsShownAndKeepsTheText();
    void editAndDeleteDoNothing();
    void tabOrderAndOpeningFocus();
    void closeDestroysTheScreen();
};

void CompanyTest::codeMustBeNew_data()
{
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same code, other name") << "C1" << "C1" << true;
    QTest::newRow("same code in other letter case") << "c1" << "C1" << true;
    QTest::newRow("empty code after an empty code") << "" << "" << true;
    QTest::newRow("other code, same name") << "C1" << "C2" << false;
    QTest::newRow("empty code after a real one") << "C1" << "" << false;
}

void CompanyTest::codeMustBeNew()
{
    QFETCH(QString, storedCode);
    QFETCH(QString, newCode);
    QFETCH(bool, refused);
    TestDb db;
    saveCompany(db.store(), {storedCode, QStringLiteral("ACME"), {}, {}, {}});
    const QStringList before = companies(db);
    try {
        const ActionResult result =
            saveCompany(db.store(), {newCode, QStringLiteral("ACME"), QStringLiteral("AC"), QStringLiteral("MAIN ROAD"),
                                     QStringLiteral("600001")});
        QVERIFY(!refused);
        QCOMPARE(result.messages, QStringList{kAdded});
        QCOMPARE(companies(db), before + QStringList{newCode + QStringLiteral("|ACME|AC|MAIN ROAD|600001")});
    } catch (const UserError& error) {
        QVERIFY(refused);
        QCOMPARE(error.text(), kCodeUsed);
        QCOMPARE(companies(db), before);
    }
}

void CompanyTest::savedEmptyFieldsAreEmptyTexts()
{
    TestDb db;
    saveCompany(db.store(), {QStringLiteral("C1"), {}, QString(), QStringLiteral(""), {}});
    QCOMPARE(db.rows(QStringLiteral("select companyname is null, shortname = '', address = '', pin = '' from companymaster")),
             QStringList{QStringLiteral("0|1|1|1")});
}

void CompanyTest::typedCompanyIsSavedInCapitalsAndBoxesEmptied()
{
    CompanyScreen s;
    s.type("Text1", QStringLiteral("hul"));
    s.type("Text2", QStringLiteral("hindustan lever"));
    s.type("Text3", QStringLiteral("hl"));
    s.type("Text4", QStringLiteral("12 bay rd"));
    s.type("Text5", QStringLiteral("400001"));
    s.click("Command5");
    QCOMPARE(s.fixture.messages.take(), QStringList{kAdded});
    QCOMPARE(companies(s.fixture.db), QStringList{QStringLiteral("HUL|HINDUSTAN LEVER|HL|12 BAY RD|400001")});
    for (const char* name : kBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
    QTRY_VERIFY(s.box("Text1")->hasFocus());
}

void CompanyTest::usedCodeKeepsTheTypedText()
{
    CompanyScreen s;
    s.fixture.db.exec(QStringLiteral("insert into companymaster (cmpid, companyname) values ('HUL', 'OLD')"));
    s.type("Text1", QStringLiteral("hul"));
    s.type("Text2", QStringLiteral("new name"));
    s.click("Command5");
    QCOMPARE(s.fixture.messages.take(), QStringList{kCodeUsed});
    QCOMPARE(companies(s.fixture.db), QStringList{QStringLiteral("HUL|OLD|NULL|NULL|NULL")});
    QCOMPARE(s.text("Text1"), QStringLiteral("HUL"));
    QCOMPARE(s.text("Text2"), QStringLiteral("NEW NAME"));
}

void CompanyTest::failedInsertIsShownAndKeepsTheText()
{
    CompanyScreen s;
    s.fixture.db.failInserts(QStringLiteral("companymaster"));
    s.type("Text1", QStringLiteral("c9"));
    s.click("Command5");
    const QStringList shown = s.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QLatin1String("injected failure")), qPrintable(shown.first()));
    QCOMPARE(s.fixture.db.count(QStringLiteral("companymaster")), 0);
    QCOMPARE(s.text("Text1"), QStringLiteral("C9"));
}

void CompanyTest::editAndDeleteDoNothing()
{
    CompanyScreen s;
    s.fixture.db.exec(QStringLiteral("insert into companymaster (cmpid, companyname) values ('HUL', 'OLD')"));
    s.type("Text1", QStringLiteral("hul"));
    s.type("Text2", QStringLiteral("x"));
    s.click("Command2");
    s.click("Command3");
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(companies(s.fixture.db), QStringList{QStringLiteral("HUL|OLD|NULL|NULL|NULL")});
    QCOMPARE(s.text("Text1"), QStringLiteral("HUL"));
    QCOMPARE(s.text("Text2"), QStringLiteral("X"));
}

void CompanyTest::tabOrderAndOpeningFocus()
{
    CompanyScreen s;
    QTRY_VERIFY(s.box("Text1")->hasFocus());
    QCOMPARE(s.tabWalk("Text1", 9), (QStringList{"Text2", "Text3", "Text4", "Text5", "Command5", "Command4",
                                                 "Command3", "Command2", "Text1"}));
}

void CompanyTest::closeDestroysTheScreen()
{
    TestContext fixture;
    QPointer<CompanyMasterScreen> screen = new CompanyMasterScreen(fixture.context);
    showActive(screen);
    QTest::keyClicks(control<TextBox>(screen, QStringLiteral("Text1")), QStringLiteral("c1"));
    QTest::mouseClick(control<QPushButton>(screen, QStringLiteral("Command4")), Qt::LeftButton);
    QTRY_VERIFY(screen.isNull());
    QCOMPARE(fixture.db.count(QStringLiteral("companymaster")), 0);
}

QTEST_MAIN(CompanyTest)
#include "tst_company.moc"
