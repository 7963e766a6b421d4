/*
 * Opens the three master screens through the main window by form name and checks the caption, the
 * first focused box and that the layout fits. One test body runs once for each data row.
 */
#include "screens/common/forms.h"
#include "screens/common/textbox.h"
#include "screens/masters/companycontrols.h"
#include "screens/masters/entries.h"
#include "screens/masters/partycontrols.h"
#include "screens/masters/productcontrols.h"
#include "shell/mainwindow.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace zelvor;
using namespace zelvor::test;

class MasterEntriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuOpensTheScreenInItsFirstField_data();
    void menuOpensTheScreenInItsFirstField();
};

void MasterEntriesTest::menuOpensTheScreenInItsFirstField_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("firstField");
    // Form name, expected caption and the name of the box that must hold the focus on opening.
    QTest::newRow("company") << kCompanyMasterForm << "Company Master" << companyctl::kCode;
    QTest::newRow("product") << kProductMasterForm << "Product Master" << productctl::kCompanyCode;
    QTest::newRow("party") << kPartyMasterForm << "Suppliermaster" << partyctl::kName;
}

void MasterEntriesTest::menuOpensTheScreenInItsFirstField()
{
    QFETCH(QString, formName);
    QFETCH(QString, caption);
    QFETCH(QString, firstField);
    TestContext fixture;
    // Gives the party screen a highest ID of 4, so it must open proposing 5. The other two screens
    // do not use this row.
    fixture.db.exec(QStringLiteral("insert into suppliermaster (ID, suppname) values (4, 'P')"));
    MainWindow window(fixture.context, masterScreens());
    showActive(&window);
    Screen* screen = window.showScreen(formName);
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), caption);
    // Focus settles only after the window is active and events have run, hence the wait.
    QTRY_COMPARE(QApplication::focusWidget(), control<TextBox>(screen, firstField));
    if (formName == kPartyMasterForm)
        QCOMPARE(control<TextBox>(screen, partyctl::kId)->text(), QStringLiteral("5"));
    // The whole layout, the company search panel included, fits the child window.
    const QRect inside = screen->rect();
    // Direct children only, because their geometry is in the screen's own coordinates; that of
    // deeper widgets is relative to their parents. Hidden panels have a geometry too, so they are
    // checked as well.
    for (const QWidget* child : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(inside.contains(child->geometry()), qPrintable(child->objectName()));
}

QTEST_MAIN(MasterEntriesTest)
#include "tst_entries.moc"
