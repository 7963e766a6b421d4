#include "screens/common/forms.h"
#include "screens/common/screen.h"
#include "shell/mainwindow.h"
#include "shell/menu.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "store/database.h"
#include "support/gui.h"
#include "support/recordingmessages.h"
#include "support/testcontext.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zelvor;
using zelvor::test::RecordingMessages;

namespace {

// A screen that counts its activations.
class CountingScreen : public Screen {
public:
    using Screen::Screen;
    // Raised by onActivated alone, so a test reads from it how often the window told the screen it
    // became active.
    int activations = 0;

protected:
    void onActivated() override { ++activations; }
};

// Keeps the form name and caption of each real entry and replaces only the function that builds
// the screen. Menus and showScreen therefore work as usual, and tests may cast what they get to
// CountingScreen.
std::vector<ScreenEntry> countingScreens()
{
    std::vector<ScreenEntry> entries;
    for (const ScreenEntry& entry : allScreens()) {
        // The lambda captures the entry by value, because it runs when a screen is opened, long
        // after the loop variable is gone.
        entries.push_back({entry.formName, entry.caption, [entry](AppContext&) {
                               return new CountingScreen(entry.formName, entry.caption);
                           }});
    }
    return entries;
}

// Finds a menu command by its object name, at any depth below the window. An unknown name gives
// null, and callers trigger the result directly, so the name must exist.
QAction* command(const MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

void settle()
{
    // processEvents by itself doesn't destroy objects given to deleteLater when no event loop is
    // running, so those deletions are sent first. The second call then handles what they set off,
    // such as another screen becoming active.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startWithoutDatabaseAsksAndCreates();
    void startWithoutDatabaseEndsOnNo();
    void startOnExistingDatabaseShowsSales();
    void startReportsABrokenFile();
    void secondCopyOnTheSameDatabaseEnds();
    void settingsAreCreatedWithShippedValues();
    void olderSettingsFilePrintsAsBefore();
    void serverSettingsPointAtTheServer();
    void handTypedShopHeaderKeepsItsCommas();
    void menusInOrder();
    void everyCommandOpensItsScreenOnce_data();
    void everyCommandOpensItsScreenOnce();
    void activationRunsOnEverySwitch();
    void closeAndReopenGivesAFreshScreen();
    void screensOpenWithinTheArea();
    void altReachesTheMenus();
    void accessKeysPressTheirButtons();
    void messageBoxDoesNotReactivate();
    void backUpOnClosingKeepsACopy();
};

void ShellTest::startWithoutDatabaseAsksAndCreates()
{
    QTemporaryDir dir;
    RecordingMessages messages;
    // Agrees to the first question only, the one about creating the database.
    messages.answer({true});
    auto started = Program::start({dir.path()}, messages);
    QVERIFY(started.program);
    QCOMPARE(messages.questions.size(), 2); // the new database, then the sample shop (declined)
    QVERIFY(messages.questions.first().contains(QLatin1String("zelvor.db")));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("zelvor.db"))));
    MainWindow& window = started.program->mainWindow();
    QCOMPARE(window.objectName(), QStringLiteral("MDIForm1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("ZELVOR"));
    QVERIFY(window.isVisible());
}

void ShellTest::startWithoutDatabaseEndsOnNo()
{
    QTemporaryDir dir;
    RecordingMessages messages;
    messages.answer({false});
    auto started = Program::start({dir.path()}, messages);
    QVERIFY(!started.program);
    // Answering no is an ordinary way to end, so the exit code is 0; a start that fails on a
    // broken file gives 1.
    QCOMPARE(started.exitCode, 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("zelvor.db"))));
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeWindow());
}

void ShellTest::startOnExistingDatabaseShowsSales()
{
    QTemporaryDir dir;
    // With the database already there, the start has nothing to ask and nothing to report, which
    // the two isEmpty checks confirm.
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    RecordingMessages messages;
    auto started = Program::start({dir.path()}, messages);
    QVERIFY(started.program);
    QVERIFY(messages.questions.isEmpty());
    QVERIFY(messages.shown.isEmpty());
    MainWindow& window = started.program->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Finds the Sales screen without opening it, so a result here means the start itself put it
    // up.
    Screen* sales = window.openScreen(kSalesForm);
    QVERIFY(sales);
    QCOMPARE(sales->windowTitle(), QStringLiteral("Sales"));
    QCOMPARE(window.area()->activeSubWindow()->widget(), sales);
    // Focus may arrive only after further events, hence the retry. It may rest on the screen
    // itself or on one of the fields inside it.
    QTRY_VERIFY(sales == QApplication::focusWidget() || sales->isAncestorOf(QApplication::focusWidget()));
}

void ShellTest::startReportsABrokenFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("zelvor.db")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Eight kilobytes of one letter lack the header SQLite looks for, so opening fails with
    // SQLite's own wording, which the message must pass on.
    file.write(QByteArray(8192, 'z'));
    file.close();
    RecordingMessages messages;
    auto started = Program::start({dir.path()}, messages);
    QVERIFY(!started.program);
    QCOMPARE(started.exitCode, 1);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.first().contains(QLatin1String("file is not a database")), qPrintable(messages.shown.first()));
    // A refused start must not leave a window on the screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void ShellTest::secondCopyOnTheSameDatabaseEnds()
{
    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    RecordingMessages messages;
    auto first = Program::start({dir.path()}, messages);
    QVERIFY(first.program);
    // The second start runs in the same process as the first and must still be turned away, so the
    // lock has to work per start and not just per process.
    auto second = Program::start({dir.path()}, messages);
    QVERIFY(!second.program);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().contains(QLatin1String("already running")));
    // Destroying the first program gives up the lock. The third start shows that a normal end
    // leaves nothing behind that blocks the next one.
    first.program.reset();
    auto third = Program::start({dir.path()}, messages);
    QVERIFY(third.program);
}

void ShellTest::settingsAreCreatedWithShippedValues()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    // Loading a missing file gives the default values and doesn't create the file; writing it is
    // left to keepShippedSettings.
    QCOMPARE(loadSettings(path).shopName, QStringLiteral("COMPANY NAME"));
    QVERIFY(!QFile::exists(path));
    keepShippedSettings(path);
    const Settings settings = loadSettings(path);
    QCOMPARE(settings.password, QStringLiteral("quvexmo7254"));
    QCOMPARE(settings.printer, QString());
    QCOMPARE(settings.dateFormat, QString());
    QCOMPARE(settings.printMode, QStringLiteral("raw"));
    QCOMPARE(settings.codePage, QString());
    QCOMPARE(settings.shopName, QStringLiteral("COMPANY NAME"));
    QCOMPARE(settings.shopAddress, QStringLiteral("ADDRESS"));
    QVERIFY(QFile::exists(path));
    // Keeps only the read bits for group and others and expects none of them set, as the file
    // holds a password.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    {
        // QSettings writes its changes out when it is destroyed, so the inner block has to end
        // before the file is loaded again. Keys without a slash go into [General].
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("printer"), QStringLiteral("/dev/usb/lp0"));
        ini.setValue(QStringLiteral("dateformat"), QStringLiteral("dd.MM.yyyy"));
        ini.setValue(QStringLiteral("shopname"), QStringLiteral("SHARMA ELECTRICALS"));
        ini.setValue(QStringLiteral("printmode"), QStringLiteral("pages"));
    }
    const Settings changed = loadSettings(path);
    QCOMPARE(changed.printer, QStringLiteral("/dev/usb/lp0"));
    QCOMPARE(changed.dateFormat, QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(changed.shopName, QStringLiteral("SHARMA ELECTRICALS"));
    QCOMPARE(changed.printMode, QStringLiteral("pages"));
    // The shipped file keeps the SQLite file: its server section names no host.
    QVERIFY(!settings.onServer());
    // The port has a default of 5432 even when no server is used.
    QCOMPARE(settings.server.port, 5432);
}

// A settings file written before the printing keys were known prints as it always did.
void ShellTest::olderSettingsFilePrintsAsBefore()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    {
        // Writes just two keys, so the print mode, code page and shop header checked below must
        // come from the defaults.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("password"), QStringLiteral("x"));
        ini.setValue(QStringLiteral("printer"), QStringLiteral("office"));
    }
    const Settings settings = loadSettings(path);
    QCOMPARE(settings.printer, QStringLiteral("office"));
    QCOMPARE(settings.printMode, QStringLiteral("raw"));
    QCOMPARE(settings.codePage, QString());
    QCOMPARE(settings.shopName, QStringLiteral("COMPANY NAME"));
    QCOMPARE(settings.shopAddress, QStringLiteral("ADDRESS"));
}

void ShellTest::serverSettingsPointAtTheServer()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("password"), QStringLiteral("s3cret"));
        // The spaces around the host are deliberate: loadSettings must trim them, giving
        // shopserver. No port is written, so 5432 is expected.
        ini.setValue(QStringLiteral("server/host"), QStringLiteral(" shopserver "));
        ini.setValue(QStringLiteral("server/database"), QStringLiteral("shop"));
        ini.setValue(QStringLiteral("server/user"), QStringLiteral("counter"));
    }
    Settings settings = loadSettings(path);
    QVERIFY(settings.onServer());
    QCOMPARE(settings.server.host, QStringLiteral("shopserver"));
    QCOMPARE(settings.server.port, 5432);
    QCOMPARE(settings.server.database, QStringLiteral("shop"));
    QCOMPARE(settings.server.user, QStringLiteral("counter"));
    QCOMPARE(settings.server.password, QStringLiteral("s3cret"));
    // The description of the server is text that may be shown, so the password must not appear in
    // it.
    QVERIFY(!settings.server.described().contains(QLatin1String("s3cret")));
    {
        QSettings ini(path, QSettings::IniFormat);
        // Stored as text and read back as a number, replacing the default port.
        ini.setValue(QStringLiteral("server/port"), QStringLiteral("6543"));
    }
    QCOMPARE(loadSettings(path).server.port, 6543);
}

// The shop's address as a shopkeeper types it into the file, commas and all.
void ShellTest::handTypedShopHeaderKeepsItsCommas()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written byte by byte, because QSettings would put quotes around a value with commas and a
    // person typing would not. The bytes c3 89 are É and e2 82 b9 are ₹ in UTF-8. An unquoted
    // comma would otherwise turn the value into a list.
    file.write("[General]\nshopname=CAF\xc3\x89 RAJ \xe2\x82\xb9, ELECTRICALS\nshopaddress=12 STATION ROAD, PUNE 411001\n");
    file.close();
    const Settings settings = loadSettings(path);
    QCOMPARE(settings.shopName, QStringLiteral("CAFÉ RAJ ₹, ELECTRICALS"));
    QCOMPARE(settings.shopAddress, QStringLiteral("12 STATION ROAD, PUNE 411001"));
}

void ShellTest::menusInOrder()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    QStringList seen;
    for (QAction* top : window.menuBar()->actions()) {
        QStringList commands;
        for (QAction* item : top->menu()->actions()) {
            commands << item->text();
            // Commands must have no shortcut of their own; they are reached by the letters marked
            // with an ampersand.
            QVERIFY(item->shortcut().isEmpty());
        }
        // Puts each menu on one line as name=title:command,command, so a single comparison covers
        // names, texts, access keys and order.
        seen << top->menu()->objectName() + QLatin1Char('=') + top->text() + QLatin1Char(':') + commands.join(QLatin1Char(','));
    }
    // The Window line ends in a comma because its last action has an empty text, which the join
    // still counts.
    QCOMPARE(seen, (QStringList{
        QStringLiteral("bill=&File:&Receipt,&Ledger"),
        QStringLiteral("trans=&Transaction:&Sales,&Purchase,Product &master,Part&y master,&Company Master"),
        QStringLiteral("srpt=Sales &Report:&Day Book,Date&Wise Sales Report,&Partywise sales Report,Day &Close,Sales C&hart"),
        QStringLiteral("prpt=Purc&hase Report:&Day Book,Date&Wise Purchase Report,&Partywise Purchase Report"),
        QStringLiteral("stk=St&ock:Stock &Summary,&Low Stock"),
        QStringLiteral("window=&Window:&Cascade,&Tile,Ne&xt,Pre&vious,"),
    }));
}

void ShellTest::everyCommandOpensItsScreenOnce_data()
{
    QTest::addColumn<QString>("commandName");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("caption");
    // Listed in the order mainMenu gives its commands, since the rows are paired with captions by
    // position. A caption can differ from the menu text: the fourth Transaction command, Party
    // master, is the sixth overall and opens Suppliermaster.
    const QStringList captions = {
        "Receipt", "Ledger", "Sales", "Purchase", "Product Master", "Suppliermaster", "Company Master",
        "Sales-Day Book", "Sales Datewise Report", "Partywise Sales Report", "Day Close", "Sales Chart", "Purchase Day Book",
        "Purchase Datewise Report", "Partywise Purchase Report", "Stock", "Low Stock"};
    int i = 0;
    for (const Menu& menu : mainMenu()) {
        for (const MenuCommand& c : menu.commands)
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << QString::fromLatin1(c.formName) << captions.at(i++);
    }
    // Two, five, five, three and two commands make 17. A command added to or taken from the menu
    // must be matched in the captions above.
    QCOMPARE(i, 17);
}

void ShellTest::everyCommandOpensItsScreenOnce()
{
    QFETCH(QString, commandName);
    QFETCH(QString, formName);
    QFETCH(QString, caption);
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    window.show();
    command(window, commandName.toLatin1().constData())->trigger();
    // The second trigger must bring back the screen that is already open; the count below would be
    // 2 if it opened another.
    command(window, commandName.toLatin1().constData())->trigger();
    int found = 0;
    for (QMdiSubWindow* sub : window.area()->subWindowList()) {
        if (sub->widget()->objectName() == formName)
            ++found;
    }
    QCOMPARE(found, 1);
    // The caption has to appear both on the screen and on the subwindow around it, which is the
    // screen's parent widget.
    Screen* screen = window.openScreen(formName);
    QCOMPARE(screen->windowTitle(), caption);
    QCOMPARE(screen->parentWidget()->windowTitle(), caption);
    // The screen must get at least the size its layout asks for, or some of its fields would be
    // cut off.
    const QSize layout = screen->sizeHint();
    QVERIFY(screen->width() >= layout.width() && screen->height() >= layout.height());
}

void ShellTest::activationRunsOnEverySwitch()
{
    test::TestContext fixture;
    // Expected counts through the test: Sales goes 1, 1, 2, 3 and Stock goes 1, 2. Showing the
    // screen that is already active adds nothing, while each real switch adds one, however it was
    // made.
    MainWindow window(fixture.context, countingScreens());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* sales = static_cast<CountingScreen*>(window.showScreen(kSalesForm));
    QCOMPARE(sales->activations, 1);
    window.showScreen(kSalesForm);
    QCOMPARE(sales->activations, 1);
    auto* stock = static_cast<CountingScreen*>(window.showScreen(kStockForm));
    QCOMPARE(stock->activations, 1);
    command(window, "sale")->trigger();
    QCOMPARE(sales->activations, 2);
    // Switches through the area itself, as a click on the subwindow would, without passing through
    // showScreen or a menu command.
    window.area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(stock->parentWidget()));
    QCOMPARE(stock->activations, 2);
    // Closing the active screen hands over to Sales. That happens through pending events, so
    // settle has to run before the counts are read.
    stock->closeScreen();
    settle();
    QCOMPARE(window.area()->activeSubWindow()->widget(), sales);
    QCOMPARE(sales->activations, 3);
}

void ShellTest::closeAndReopenGivesAFreshScreen()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    window.show();
    // A QPointer turns null when its object is deleted, which lets the end of the test see that
    // the closed screen was really destroyed.
    QPointer<Screen> first = window.showScreen(kSalesForm);
    // Marks this one instance. If the reopened screen still had the property, the old one would
    // have been reused with what the user had typed.
    first->setProperty("typed", QStringLiteral("something"));
    first->closeScreen();
    // A closed screen must be out of reach at once, even while its deletion is still pending.
    QVERIFY(!window.openScreen(kSalesForm));
    Screen* second = window.showScreen(kSalesForm);
    QVERIFY(second != first);
    QVERIFY(!second->property("typed").isValid());
    settle();
    QVERIFY(!first);
    QCOMPARE(window.area()->subWindowList().size(), 1);
}

void ShellTest::screensOpenWithinTheArea()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    window.resize(1280, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The screens stay open one after another in the same window, so the position of each new one
    // is tested with all the earlier ones in place.
    for (const Menu& menu : mainMenu()) {
        for (const MenuCommand& c : menu.commands) {
            Screen* screen = window.showScreen(QString::fromLatin1(c.formName));
            // The subwindow is measured and not the screen inside it, so title bar and frame must
            // fit too. Its geometry is relative to the area's viewport, whose rectangle it is
            // compared with.
            const QRect placed = screen->parentWidget()->geometry();
            QVERIFY2(window.area()->viewport()->rect().contains(placed), c.formName);
        }
    }
}

void ShellTest::altReachesTheMenus()
{
    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    RecordingMessages messages;
    auto started = Program::start({dir.path()}, messages);
    MainWindow& window = started.program->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // As the window system delivers it: Alt pressed and released alone.
    QTest::keyPress(window.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window.windowHandle(), Qt::Key_Alt);
    // Alt alone selects the first menu without opening it. From there Right moves to Transaction
    // and Down opens it.
    QTRY_VERIFY(window.menuBar()->activeAction());
    QCOMPARE(window.menuBar()->activeAction()->text(), QStringLiteral("&File"));
    QTest::keyClick(window.menuBar(), Qt::Key_Right);
    QTest::keyClick(window.menuBar(), Qt::Key_Down);
    QMenu* transaction = window.menuBar()->activeAction()->menu();
    QTRY_VERIFY(transaction->isVisible());
    // The open menu starts on Sales, so one Down reaches Purchase and Return runs it. The screen
    // found at the end can only have been opened by these keys.
    QTest::keyClick(transaction, Qt::Key_Down);
    QTest::keyClick(transaction, Qt::Key_Return);
    QTRY_VERIFY(window.openScreen(kPurchaseForm));
}

void ShellTest::accessKeysPressTheirButtons()
{
    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    RecordingMessages messages;
    auto started = Program::start({dir.path()}, messages);
    MainWindow& window = started.program->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QPointer<Screen> sales = window.openScreen(kSalesForm);
    QVERIFY(sales);
    // "&Close" of the active screen; no other open screen shares the key.
    QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::AltModifier);
    // The key goes through the window and takes effect with later events, so the check is repeated
    // until the Sales screen is no longer found.
    QTRY_VERIFY(!window.openScreen(kSalesForm));
}

void ShellTest::messageBoxDoesNotReactivate()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, countingScreens());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* sales = static_cast<CountingScreen*>(window.showScreen(kSalesForm));
    QCOMPARE(sales->activations, 1);
    BoxMessages boxes;
    // Queued before the box is shown, so that it runs while the box is up and closes it in place
    // of a user.
    QTimer::singleShot(100, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    boxes.show(QStringLiteral("Stock Updated Successfully"));
    // Leaves time for the main window to become active again after the box. That return isn't a
    // switch between screens, so the count must stay at 1.
    QTest::qWait(50);
    QCOMPARE(sales->activations, 1);
}

void ShellTest::backUpOnClosingKeepsACopy()
{
    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")))
        ->exec(QStringLiteral("INSERT INTO suppliermaster (ID, suppname) VALUES (1, 'RAM')"));
    RecordingMessages messages;
    auto started = Program::start({dir.path()}, messages);
    QVERIFY(started.program);
    // Calls the backup directly, without closing the window, so the folder can be examined while
    // the program is still running.
    started.program->backUp();
    const QStringList copies = QDir(dir.filePath(QStringLiteral("backups"))).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    QVERIFY(messages.shown.isEmpty());
    // Opens the copy as a database and reads the supplier back, since a file of the right name
    // could still be empty or incomplete.
    auto copy = openDatabase(dir.filePath(QStringLiteral("backups/")) + copies.first(), dir.filePath(QStringLiteral("again")));
    QCOMPARE(copy->scalar(QStringLiteral("SELECT suppname FROM suppliermaster")).toString(), QStringLiteral("RAM"));
}

// The screens are widgets, so this needs a full QApplication, which the tests share.
QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
