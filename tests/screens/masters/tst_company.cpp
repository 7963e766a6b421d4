#include "masterfixture.h"
#include "screens/masters/companyscreen.h"
#include "shop/company.h"
#include "shop/companyfixture.h"
#include "store/errors.h"

#include <QPointer>

using namespace zelvor;
using namespace zelvor::test;

namespace {

const char* const kBoxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5"};

using CompanyScreen = ShownScreen<CompanyMasterScreen>;

} // namespace

class CompanyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedCompanyIsSavedInCapitalsAndBoxesEmptied();
    void usedCodeKeepsTheTypedText();
    void failedInsertIsShownAndKeepsTheText();
    void editAndDeleteDoNothing();
    void tabOrderAndOpeningFocus();
    void closeDestroysTheScreen();
};

void CompanyTest::typedCompanyIsSavedInCapitalsAndBoxesEmptied()
{
    CompanyScreen s;
    s.type("Text1", QStringLiteral("hul"));
    s.type("Text2", QStringLiteral("hindustan lever"));
    s.type("Text3", QStringLiteral("hl"));
    s.type("Text4", QStringLiteral("12 bay rd"));
    s.type("Text5", QStringLiteral("400001"));
    s.click("Command5");
    QCOMPARE(s.fixture.messages.take(), QStringList{kCompanyAdded});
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
    QCOMPARE(s.fixture.messages.take(), QStringList{kCompanyCodeUsed});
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
