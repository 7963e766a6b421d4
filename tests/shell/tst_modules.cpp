/*
 * Checks that the sales chart and the print preview, which live in modules of their own, bring in
 * their Qt libraries only when first opened, and that a module that is absent or unusable is
 * reported by name. The loading tests look at the libraries mapped into the test's own process
 * before and after opening, so they depend on running before anything else has loaded those
 * libraries. The failure tests pass in a folder list of their own and compare the text the user
 * would see. One test runs a copy of this very program from another folder to check where modules
 * are searched for.
 */
#include "modules/modules.h"
#include "print/printout.h"
#include "screens/common/forms.h"
#include "screens/common/screen.h"
#include "screens/owner/entries.h"
#include "screens/owner/saleschartcontrols.h"
#include "shell/mainwindow.h"
#include "core/errors.h"
#include "support/testcontext.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;

namespace {

// Whether the library is mapped into this process.
bool loaded(const char* library)
{
    // Linux lists the mapped files of a process here. The leading slash ties the match to the
    // start of a file name, and a version suffix after ".so" still matches. If the list cannot be
    // read the answer is false, the same as for a library that is not loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QByteArray("/") + library);
}

// Looks the action up by its object name. The result is null when no such action exists, and
// callers trigger it without a check.
QAction* command(const MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

// Builds the expected wording for a search through a single folder; the callers put their own
// opening sentence in front of it.
QString missing(const QString& file, const QString& folder)
{
    return QStringLiteral("The program's file %1 is missing: it is in none of the folders %2. Install ZELVOR again.")
        .arg(file, folder);
}

// Returns the text of the UserError, or an empty string when the module was accepted, so a wrongly
// accepted file fails the callers' checks on the text.
QString failureOf(const QString& module, const QStringList& folders)
{
    try {
        moduleEntry(module, "zelvorChartDrawing1", folders);
    } catch (const UserError& error) {
        return error.text();
    }
    return {};
}

const Printout kDayBook{.title = QStringLiteral("Day book"), .heading = {}, .rows = {QStringLiteral("SOAP 10")}, .closing = {}};

} // namespace

class ModulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // First: the libraries must not be loaded by anything before.
    void salesChartLoadsItsLibrariesOnItsFirstOpening();
    // Qt Test runs the slots in the order declared here, all in one process. This one comes after
    // the chart has been opened, so it relies on the chart not bringing in the print library.
    void previewLoadsItsLibrariesOnItsFirstOpening();
    void salesChartOpensFromACopyOfTheProgramElsewhere();
    void missingChartsModuleIsNamed();
    void missingPreviewModuleIsNamed();
    void unusableModuleIsNamed_data();
    void unusableModuleIsNamed();
};

void ModulesTest::salesChartLoadsItsLibrariesOnItsFirstOpening()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    window.show();
    // Checked after the window is built and shown, so building the full set of screens must not
    // load the libraries either.
    QVERIFY(!loaded("libQt6Charts.so"));
    QVERIFY(!loaded("libQt6OpenGL.so"));
    command(window, "saleschart")->trigger();
    // A failed loading would be reported as a message, so an empty list is compared first and
    // prints the reason if there is one.
    QCOMPARE(fixture.messages.shown, QStringList());
    QMdiSubWindow* shown = window.area()->activeSubWindow();
    QVERIFY(shown);
    QCOMPARE(shown->widget()->objectName(), QLatin1String(kSalesChartForm));
    for (const char* chart : {saleschartctl::kDailyChart, saleschartctl::kProductsChart}) {
        const QWidget* view = shown->widget()->findChild<QWidget*>(QLatin1String(chart));
        // The class is tested by name because using the QChartView type would link this program to
        // the charts library, which would then be loaded from the start.
        QVERIFY2(view && view->inherits("QChartView"), chart);
        QVERIFY(view->isVisible());
    }
    QVERIFY(loaded("libQt6Charts.so"));
}

void ModulesTest::previewLoadsItsLibrariesOnItsFirstOpening()
{
    test::TestContext fixture;
    QWidget window;
    window.show();
    QVERIFY(!loaded("libQt6PrintSupport.so"));
    fixture.printer.preview(kDayBook, &window);
    QCOMPARE(fixture.messages.shown, QStringList());
    // The dialog is found as a child of the window that was passed to preview().
    auto* preview = window.findChild<QDialog*>();
    QVERIFY(preview && preview->inherits("QPrintPreviewDialog"));
    QCOMPARE(preview->windowTitle(), QStringLiteral("Preview: Day book"));
    QVERIFY(preview->isVisible());
    QVERIFY(loaded("libQt6PrintSupport.so"));
}

// Without the module beside it, a program run from elsewhere finds it in the build tree.
void ModulesTest::salesChartOpensFromACopyOfTheProgramElsewhere()
{
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath(QStringLiteral("test_modules"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    // Confirms the precondition: with no module beside the copy, it has to be found somewhere
    // else.
    QVERIFY(!QFile::exists(elsewhere.filePath(moduleFileName(QLatin1String("zelvor-charts")))));
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Naming one test function makes the copy run that one alone, so it does not come back to this
    // test and start further copies.
    run.start(copy, {QStringLiteral("salesChartLoadsItsLibrariesOnItsFirstOpening")});
    QVERIFY(run.waitForFinished(60000));
    const QByteArray said = run.readAll();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, said.constData());
    // An exit code of 0 would also result if the function were skipped, so its PASS line is
    // required as well.
    QVERIFY2(said.contains("PASS   : ModulesTest::salesChartLoadsItsLibrariesOnItsFirstOpening()"), said.constData());
}

void ModulesTest::missingChartsModuleIsNamed()
{
    QTemporaryDir empty;
    test::TestContext fixture;
    // The empty folder is the whole search list, so the build tree cannot supply the module and
    // the message names just this folder.
    MainWindow window(fixture.context, ownerScreens({empty.path()}));
    window.show();
    command(window, "saleschart")->trigger();
    QCOMPARE(fixture.messages.shown,
             QStringList{QStringLiteral("The Sales Chart cannot be shown. ") + missing(QStringLiteral("zelvor-charts.so"), empty.path())});
    // The failed opening must not leave an empty subwindow behind.
    QVERIFY(window.area()->subWindowList().isEmpty());
}

void ModulesTest::missingPreviewModuleIsNamed()
{
    QTemporaryDir empty;
    test::TestContext fixture;
    // A desk separate from the fixture's printer, because the folders to search are given at
    // construction.
    PrintDesk desk(PrintSetup(fixture.printerFile), fixture.messages, {empty.path()});
    QWidget window;
    desk.preview(kDayBook, &window);
    QCOMPARE(fixture.messages.shown, QStringList{QStringLiteral("The print preview cannot be opened. ") +
                                                 missing(QStringLiteral("zelvor-preview.so"), empty.path())});
    QVERIFY(!window.findChild<QDialog*>());
}

void ModulesTest::unusableModuleIsNamed_data()
{
    // An empty source means that a short text is written under the module's name; otherwise source
    // names a file beside this program that is copied there.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("saying");
    QTest::newRow("not a library") << QString() << QStringLiteral("cannot be loaded: ");
    // A real library under the wrong name: it gets past the loading that stops the text file and
    // must be refused for what it is.
    QTest::newRow("of another version") << QStringLiteral("zelvor-preview.so")
                                        << QStringLiteral("belongs to another version of ZELVOR. Install ZELVOR again.");
}

// A file under the module's name that is not the module is refused, never used.
void ModulesTest::unusableModuleIsNamed()
{
    QFETCH(QString, source);
    QFETCH(QString, saying);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zelvor-charts.so"));
    if (source.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
    } else {
        QVERIFY(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(source), path));
    }
    const QString failure = failureOf(QStringLiteral("zelvor-charts"), {folder.path()});
    // The middle of the text can hold the system's own words, so the start, the reason and the
    // closing advice are checked separately. The start carries the full path of the refused file.
    QVERIFY2(failure.startsWith(QStringLiteral("The program's file %1 ").arg(path)), qPrintable(failure));
    QVERIFY2(failure.contains(saying), qPrintable(failure));
    QVERIFY2(failure.endsWith(QStringLiteral("Install ZELVOR again.")), qPrintable(failure));
}

QTEST_MAIN(ModulesTest)
#include "tst_modules.moc"
