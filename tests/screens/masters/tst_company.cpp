/*
 * Drives the company master screen as a user would, typing into its boxes and clicking its
 * buttons, and then checks the messages shown, the rows stored and the text left behind. Most
 * tests use a shown screen on a fresh database, and some first put a company in that database or
 * make its inserts fail. A successful save empties the boxes, while a refused or failed one keeps
 * what was typed.
 */
#include "masterfixture.h"
#include "screens/masters/companycontrols.h"
#include "screens/masters/companyscreen.h"
#include "shop/masters/companymaster.h"
#include "shop/companyfixture.h"
#include "core/errors.h"

#include <QPointer>

using namespace zelvor;
using namespace zelvor::test;
using namespace zelvor::companyctl;

namespace {

// The boxes that a successful save must leave empty.
const char* const kBoxes[] = {kCode, kName, kShortName, kAddress, kPin};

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
    s.type(kCode, QStringLiteral("hul"));
    s.type(kName, QStringLiteral("hindustan lever"));
    s.type(kShortName, QStringLiteral("hl"));
    s.type(kAddress, QStringLiteral("12 bay rd"));
    s.type(kPin, QStringLiteral("400001"));
    s.click(kSave);
    QCOMPARE(s.fixture.messages.take(), QStringList{kCompanyAdded});
    // The helper gives one line for each company with its fields joined by bars; a column left
    // unset shows as NULL, as in the tests below.
    QCOMPARE(companies(s.fixture.db), QStringList{QStringLiteral("HUL|HINDUSTAN LEVER|HL|12 BAY RD|400001")});
    for (const char* name : kBoxes)
        QVERIFY2(s.text(name).isEmpty(), name);
    QTRY_VERIFY(s.box(kCode)->hasFocus());
}

void CompanyTest::usedCodeKeepsTheTypedText()
{
    CompanyScreen s;
    // Stored directly and not through the screen, so the code is already taken when the user types
    // it in small letters.
    s.fixture.db.exec(QStringLiteral("insert into companymaster (cmpid, companyname) values ('HUL', 'OLD')"));
    s.type(kCode, QStringLiteral("hul"));
    s.type(kName, QStringLiteral("new name"));
    s.click(kSave);
    QCOMPARE(s.fixture.messages.take(), QStringList{kCompanyCodeUsed});
    QCOMPARE(companies(s.fixture.db), QStringList{QStringLiteral("HUL|OLD|NULL|NULL|NULL")});
    QCOMPARE(s.text(kCode), QStringLiteral("HUL"));
    QCOMPARE(s.text(kName), QStringLiteral("NEW NAME"));
}

void CompanyTest::failedInsertIsShownAndKeepsTheText()
{
    CompanyScreen s;
    // Makes the database refuse inserts into this table, so that the save gets past the screen and
    // fails in the store.
    s.fixture.db.failInserts(QStringLiteral("companymaster"));
    s.type(kCode, QStringLiteral("c9"));
    s.click(kSave);
    const QStringList shown = s.fixture.messages.take();
    QCOMPARE(shown.size(), 1);
    // Only part of the message is compared, because the screen may put words of its own around the
    // database's text.
    QVERIFY2(shown.first().contains(QLatin1String("injected failure")), qPrintable(shown.first()));
    QCOMPARE(s.fixture.db.count(QStringLiteral("companymaster")), 0);
    QCOMPARE(s.text(kCode), QStringLiteral("C9"));
}

void CompanyTest::editAndDeleteDoNothing()
{
    CompanyScreen s;
    s.fixture.db.exec(QStringLiteral("insert into companymaster (cmpid, companyname) values ('HUL', 'OLD')"));
    s.type(kCode, QStringLiteral("hul"));
    s.type(kName, QStringLiteral("x"));
    s.click(kEdit);
    s.click(kDelete);
    // The typed code belongs to a stored company, so an edit or delete that did anything would
    // show in the row, the boxes or the messages.
    QVERIFY(s.fixture.messages.shown.isEmpty());
    QCOMPARE(companies(s.fixture.db), QStringList{QStringLiteral("HUL|OLD|NULL|NULL|NULL")});
    QCOMPARE(s.text(kCode), QStringLiteral("HUL"));
    QCOMPARE(s.text(kName), QStringLiteral("X"));
}

void CompanyTest::tabOrderAndOpeningFocus()
{
    CompanyScreen s;
    QTRY_VERIFY(s.box(kCode)->hasFocus());
    // Nine steps lead back to the code box, which proves that the order closes into a ring. Delete
    // comes before Edit.
    QCOMPARE(s.tabWalk(kCode, 9),
             (QStringList{kName, kShortName, kAddress, kPin, kSave, kClose, kDelete, kEdit, kCode}));
}

void CompanyTest::closeDestroysTheScreen()
{
    TestContext fixture;
    // Made with new and without the shared fixture, because this screen destroys itself on closing
    // and a screen held as a member must not. The QPointer turns null once the object is gone.
    QPointer<CompanyMasterScreen> screen = new CompanyMasterScreen(fixture.context);
    showActive(screen);
    QTest::keyClicks(control<TextBox>(screen, kCode), QStringLiteral("c1"));
    QTest::mouseClick(control<QPushButton>(screen, kClose), Qt::LeftButton);
    QTRY_VERIFY(screen.isNull());
    QCOMPARE(fixture.db.count(QStringLiteral("companymaster")), 0);
}

QTEST_MAIN(CompanyTest)
#include "tst_company.moc"
