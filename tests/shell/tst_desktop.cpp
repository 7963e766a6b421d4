// The program as a desktop program: where its files live, its windows, its icon and its keys.
#include "screens/common/forms.h"
#include "screens/common/screen.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shell/icon.h"
#include "shell/programstyle.h"
#include "shell/mainwindow.h"
#include "shell/menu.h"
#include "shell/paths.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "store/database.h"
#include "core/errors.h"
#include "support/gui.h"
#include "support/recordingmessages.h"
#include "support/testcontext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zelvor;
using namespace zelvor::voucherctl;
using zelvor::test::RecordingMessages;

namespace {

// Lists files and folders by name, without hidden ones, so two calls can be compared to see
// whether anything was added or removed. A folder that does not exist gives an empty list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// QIcon has no comparison of its own, so icons are drawn at one fixed size and compared as images.
QImage picture(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage();
}

// Looks the menu up by object name, not by caption, so a changed title or letter does not matter.
// The result is null when no menu has that name, and the window keeps ownership of it.
QMenu* menuNamed(const MainWindow& window, const char* name)
{
    return window.menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
}

// What a menu offers, separators left out, as "caption" or "[x] caption" for a checked entry.
QStringList offered(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << (action->isChecked() ? QStringLiteral("[x] ") : QString()) + action->text();
    }
    return texts;
}

} // namespace

// Each test builds its own window or program. Those that send keys wait until the window is active
// first, because shortcuts are matched against the active window.
class DesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filesFolderByWhereTheProgramLies_data();
    void filesFolderByWhereTheProgramLies();
    void unwritableFolderIsRefusedWithWhatToDo();
    void windowMenuListsScreensAndActivatesTheChosen();
    void windowMenuArrangesAndWalksTheScreens();
    void screenLargerThanASmallWindowStartsInsideAndScrolls();
    void mainWindowPlaceIsRememberedBetweenStarts();
    void everyWindowShowsTheProgramIcon();
    void iconIsTheSamePictureAtEverySize_data();
    void iconIsTheSamePictureAtEverySize();
    void standardIconsAreTheDesktopStylesOwn_data();
    void standardIconsAreTheDesktopStylesOwn();
    void menuTitlesHaveTheirOwnLetters();
    void buttonLettersAreUniqueOnEveryScreen_data();
    void buttonLettersAreUniqueOnEveryScreen();
    void sharedLetterOnTheVoucherScreensPressesTheFirst();
    void ctrlQClosesTheProgram();
};

// Each row describes a place the program may lie in and tells whether its files belong beside it
// or in the user's own folder. Relative paths are set up below a temporary folder. The rows come
// in opposing pairs where a simple rule would go wrong, such as a writable folder inside the
// prefix or a folder that is merely named bin.
void DesktopTest::filesFolderByWhereTheProgramLies_data()
{
    QTest::addColumn<QString>("programFolder"); // under the temporary folder, or absolute
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("leftBeside");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("inUserFolder");
    const QStringList none;
    // What a run as root may leave beside the program. There is no zelvor.db among these files, so
    // they must not be taken for a portable shop.
    const QStringList leftByRoot = {QStringLiteral("zelvor.ini"), QStringLiteral("zelvor.db.lock")};
    QTest::newRow("portable copy") << "shop" << "prefix" << none << true << "clerk" << false;
    QTest::newRow("portable copy holding its shop") << "shop" << "prefix" << QStringList{"zelvor.db"} << true << "clerk"
                                                    << false;
    // The folder is writable here, yet the user's folder must be chosen: lying under the install
    // prefix decides, not whether writing would work.
    QTest::newRow("installed, run as root") << "prefix/bin" << "prefix" << none << true << "root" << true;
    QTest::newRow("installed, run by another user") << "prefix/bin" << "prefix" << none << false << "clerk" << true;
    QTest::newRow("installed, files left beside by a run as root") << "prefix/bin" << "prefix" << leftByRoot << false
                                                                   << "clerk" << true;
    QTest::newRow("a system folder, whatever the prefix") << "/usr/bin" << "prefix" << none << false << "clerk" << true;
    // Every absolute path starts with "/", so a plain prefix comparison would call each portable
    // copy installed. This row expects the files to stay beside the program.
    QTest::newRow("a root prefix does not take in every folder") << "shop" << "/" << none << true << "clerk" << false;
    // cmake --install with a prefix of its own (~/.local, say): the layout tells.
    QTest::newRow("installed to another prefix, by its desktop entry")
        << "home/.local/bin" << "prefix" << QStringList{"../share/applications/zelvor.desktop"} << true << "root" << true;
    QTest::newRow("installed to another prefix, by its icon")
        << "opt/zelvor/bin" << "prefix" << QStringList{"../share/icons/hicolor/256x256/apps/zelvor.png"} << true << "clerk"
        << true;
    // Without a desktop entry or an icon under ../share, the name bin alone does not make a folder
    // an installed one.
    QTest::newRow("a portable copy in a folder named bin") << "shop/bin" << "prefix" << none << true << "clerk" << false;
}

// Lays out the row's folders, asks chooseProgramFiles for the place, and compares both the answer
// and the program folder's contents before and after.
void DesktopTest::filesFolderByWhereTheProgramLies()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, prefix);
    QFETCH(QStringList, leftBeside);
    QFETCH(bool, folderWritable);
    QFETCH(QString, user);
    QFETCH(bool, inUserFolder);
    QTemporaryDir root;
    const QString program = QDir::isAbsolutePath(programFolder) ? programFolder : root.filePath(programFolder);
    const QString installPrefix = QDir::isAbsolutePath(prefix) ? prefix : root.filePath(prefix);
    const QString userData = root.filePath(user + QStringLiteral("/.local/share/zelvor"));
    // An absolute program folder such as /usr/bin belongs to the system, so nothing is created in
    // it and its folderWritable value is not applied.
    if (!QDir::isAbsolutePath(programFolder)) {
        QVERIFY(QDir().mkpath(program));
        for (const QString& name : leftBeside) {
            // Some names climb out of the program folder, as ../share/applications/zelvor.desktop
            // does, so the parent folder of each file is made first.
            QVERIFY(QDir().mkpath(QFileInfo(QDir(program).filePath(name)).absolutePath()));
            // Opening for writing creates an empty file, and the temporary QFile closes it at the
            // end of the statement. Only the presence of the file counts.
            QVERIFY(QFile(QDir(program).filePath(name)).open(QIODevice::WriteOnly));
        }
        // Done after the files are in place, since nothing could be added to the folder once its
        // write permission is gone.
        if (!folderWritable)
            QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    }
    const QStringList before = entries(program);

    const ProgramFiles files = chooseProgramFiles({program, userData, installPrefix});

    QCOMPARE(files.folder, inUserFolder ? userData : program);
    // The test never creates the user's folder, so for those rows this shows that choosing it also
    // made it.
    QVERIFY(QFileInfo(files.folder).isDir());
    QCOMPARE(files.database(), files.folder + QStringLiteral("/zelvor.db"));
    QCOMPARE(files.log(), files.folder + QStringLiteral("/zelvor.log"));
    // Choosing writes nothing beside the program.
    QCOMPARE(entries(program), before);
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A user folder that cannot be made must end in a UserError whose text names the folder, says what
// failed and points to the home folder.
void DesktopTest::unwritableFolderIsRefusedWithWhatToDo()
{
    QTemporaryDir root;
    const QString notAFolder = root.filePath(QStringLiteral("home"));
    // "home" is an ordinary file here, so no folder can be created below it, whatever rights the
    // test runs with.
    QVERIFY(QFile(notAFolder).open(QIODevice::WriteOnly));
    const QString userData = notAFolder + QStringLiteral("/.local/share/zelvor");
    try {
        chooseProgramFiles({QStringLiteral("/usr/bin"), userData, QStringLiteral("/usr")});
        QFAIL("an impossible folder was accepted");
    } catch (const UserError& error) {
        QVERIFY2(error.text().contains(userData), qPrintable(error.text()));
        QVERIFY2(error.text().contains(QLatin1String("cannot be created")), qPrintable(error.text()));
        QVERIFY2(error.text().contains(QLatin1String("home folder")), qPrintable(error.text()));
    }
}

// The Window menu numbers the open screens in the order they were opened and checks the active
// one. Its list must follow when a screen is closed.
void DesktopTest::windowMenuListsScreensAndActivatesTheChosen()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    window.resize(1280, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const char* form : {kSalesForm, kStockForm, kReceiptForm})
        window.showScreen(QString::fromLatin1(form));

    // The key goes to the native window rather than to a widget, so it takes the route of a real
    // key press and meets the menu bar's shortcuts.
    QTest::keyClick(window.windowHandle(), Qt::Key_W, Qt::AltModifier);
    QMenu* menu = menuNamed(window, "window");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(offered(menu), (QStringList{"&Cascade", "&Tile", "Ne&xt", "Pre&vious", "&1 Sales", "&2 Stock",
                                         "[x] &3 Receipt"}));
    // The digit is the entry's own letter: "&1 Sales" is chosen by pressing 1 while the menu is
    // open.
    QTest::keyClick(menu, Qt::Key_1);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(window.area()->activeSubWindow()->widget(), window.openScreen(kSalesForm));

    window.openScreen(kStockForm)->closeScreen();
    // A closed screen is deleted through a deferred event, which is delivered here at once so that
    // the menu no longer finds the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::keyClick(window.windowHandle(), Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    // Skips the four arranging and walking commands. With Stock gone, Receipt moves up from 3 to
    // 2, and Sales is checked because it was made active before.
    QCOMPARE(offered(menu).mid(4), (QStringList{"[x] &1 Sales", "&2 Receipt"}));
    menu->close();
}

// Tiles three screens, walks them forward and back, then cascades them. The order of opening
// matters, as Sales is the first of the walk and the company screen the last.
void DesktopTest::windowMenuArrangesAndWalksTheScreens()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    window.resize(1280, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const char* form : {kSalesForm, kStockForm, kCompanyMasterForm})
        window.showScreen(QString::fromLatin1(form));
    // Triggers the menu's actions by object name, so the commands are tested without their keys or
    // captions.
    auto command = [&](const char* name) { window.findChild<QAction*>(QString::fromLatin1(name))->trigger(); };

    command("tile");
    const QList<QMdiSubWindow*> open = window.area()->subWindowList();
    for (QMdiSubWindow* a : open) {
        // Tiled screens must lie wholly within the visible area, and no two may overlap. The pair
        // check passes over a screen compared with itself.
        QVERIFY(window.area()->viewport()->rect().contains(a->geometry()));
        for (QMdiSubWindow* b : open)
            QVERIFY(a == b || !a->geometry().intersects(b->geometry()));
    }
    const QWidget* company = window.area()->activeSubWindow()->widget();
    QCOMPARE(company->objectName(), kCompanyMasterForm);
    // The company screen is the last one opened, so the next screen after it wraps round to the
    // first, Sales. Going back must wrap the other way.
    command("nextscreen");
    QCOMPARE(window.area()->activeSubWindow()->widget()->objectName(), kSalesForm);
    command("previousscreen");
    QCOMPARE(window.area()->activeSubWindow()->widget(), company);
    command("cascade");
    QCOMPARE(open.first()->pos(), QPoint(0, 0));
    QVERIFY(open.last()->x() > open.first()->x());
}

// A screen too large for the window must open at the top left corner and be reachable by
// scrolling; once it is closed the scroll bars must go and leave the smaller screen in full view.
void DesktopTest::screenLargerThanASmallWindowStartsInsideAndScrolls()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    window.resize(640, 480);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The company screen fits; the sales screen does not, and opens over it.
    QMdiSubWindow* company = qobject_cast<QMdiSubWindow*>(window.showScreen(kCompanyMasterForm)->parentWidget());
    QMdiSubWindow* sales = qobject_cast<QMdiSubWindow*>(window.showScreen(kSalesForm)->parentWidget());
    QMdiArea* area = window.area();
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    const QSize room = area->viewport()->size();
    // Guards the test's own premise: if the sales screen ever fitted into this window, the scroll
    // checks below would prove nothing.
    QVERIFY2(room.width() < sales->width() && room.height() < sales->height(), "the test needs a larger screen");
    QCOMPARE(sales->pos(), QPoint(0, 0));
    QVERIFY(area->horizontalScrollBar()->isVisible());
    // The bar must reach at least the part that is out of view: a screen 700 high in 440 of room
    // would need a range of 260 or more.
    QVERIFY(area->verticalScrollBar()->maximum() >= sales->height() - room.height());
    QVERIFY(area->horizontalScrollBar()->maximum() >= sales->width() - room.width());
    sales->widget()->findChild<QPushButton*>(kClose)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(area->viewport()->rect().contains(company->geometry()));
}

// Starts the program twice on the same folder: moves the window and closes it in the first run,
// then expects the second run to open at that place and not maximized.
void DesktopTest::mainWindowPlaceIsRememberedBetweenStarts()
{
    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    RecordingMessages messages;
    const QRect place(120, 90, 800, 600);
    {
        // The first program lives only inside this block, so it has ended completely before the
        // second one starts on the same folder.
        auto first = Program::start({dir.path()}, messages);
        QVERIFY(first.program);
        MainWindow& window = first.program->mainWindow();
        QVERIFY(window.isMaximized());
        // The window starts maximized when no place has been kept, so it has to be made normal
        // before a geometry of its own can hold.
        window.showNormal();
        window.setGeometry(place);
        // The window system may apply the new geometry with a delay, and closing before that would
        // keep the wrong place.
        QTRY_COMPARE(window.geometry(), place);
        window.close();
    }
    auto second = Program::start({dir.path()}, messages);
    QVERIFY(second.program);
    QVERIFY(!second.program->mainWindow().isMaximized());
    QCOMPARE(second.program->mainWindow().geometry(), place);
    const QString settings = dir.filePath(QStringLiteral("zelvor.ini"));
    QCOMPARE(loadSettings(settings).password, QStringLiteral("quvexmo7254"));
    // The settings file holds the password, so after it has been written neither the group nor
    // others may have the right to read it.
    QCOMPARE(QFile::permissions(settings) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QVERIFY(messages.shown.isEmpty());
}

void DesktopTest::everyWindowShowsTheProgramIcon()
{
    // Without this check two missing icons would compare as equal and the whole test would pass.
    QVERIFY(!programIcon().isNull());
    const QImage icon = picture(programIcon());
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    window.show();
    QCOMPARE(picture(window.windowIcon()), icon);
    // Opens the screen behind every command of the main menu. The icon is read from the screen's
    // parent, the child window whose title bar shows it.
    for (const Menu& menu : mainMenu()) {
        for (const MenuCommand& command : menu.commands) {
            Screen* screen = window.showScreen(QString::fromLatin1(command.formName));
            QVERIFY2(picture(screen->parentWidget()->windowIcon()) == icon, command.formName);
        }
    }
}

void DesktopTest::iconIsTheSamePictureAtEverySize_data()
{
    QTest::addColumn<int>("side");
    for (const int side : {16, 20, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d px", side) << side;
}

// The small sizes are drawn ahead from the large picture: they must still be that picture.
void DesktopTest::iconIsTheSamePictureAtEverySize()
{
    QFETCH(int, side);
    const QImage drawn = programIcon().pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
    // QIcon does not enlarge a picture, so an exact size here shows that one at least this large
    // is present.
    QCOMPARE(drawn.size(), QSize(side, side));
    const QImage large(QStringLiteral(":/zelvor/zelvor.png"));
    QCOMPARE(large.size(), QSize(256, 256));
    const QImage expected = large.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32);
    qint64 difference = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    }
    // Scalers differ in how they blend the edges; another picture differs everywhere.
    const double perChannel = double(difference) / (side * side * 4);
    QVERIFY2(perChannel < 6, qPrintable(QStringLiteral("differs by %1 a channel").arg(perChannel)));
}

void DesktopTest::standardIconsAreTheDesktopStylesOwn_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::addColumn<int>("side");
    QTest::newRow("menus that do not fit") << QStyle::SP_ToolBarHorizontalExtensionButton << 16;
    QTest::newRow("child window's menu, close") << QStyle::SP_TitleBarCloseButton << 16;
    QTest::newRow("warning") << QStyle::SP_MessageBoxWarning << 32;
    QTest::newRow("question") << QStyle::SP_MessageBoxQuestion << 32;
}

// Read when first drawn, the icons are still the pictures the desktop's style draws.
void DesktopTest::standardIconsAreTheDesktopStylesOwn()
{
    QFETCH(QStyle::StandardPixmap, icon);
    QFETCH(int, side);
    const QString name = QApplication::style()->name();
    // Both styles are made from the name of the running one, so any difference in the pictures
    // comes from ProgramStyle and not from the desktop's theme.
    const ProgramStyle program(name);
    // QStyleFactory hands its style over to the caller, so the pointer has to delete it.
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(name));
    QWidget window;
    const QIcon drawn = program.standardIcon(icon, nullptr, &window);
    const QIcon expected = desktop->standardIcon(icon, nullptr, &window);
    QVERIFY(!drawn.isNull());
    QCOMPARE(drawn.availableSizes(), expected.availableSizes());
    const QImage picture = drawn.pixmap(side, side).toImage();
    // Two null images would be equal, so the picture must exist before the comparison means
    // anything.
    QVERIFY(!picture.isNull());
    QCOMPARE(picture, expected.pixmap(side, side).toImage());
}

// The expected list holds six different letters, which also proves that no two menus share one.
// Then one of them is used for real, to open the purchase screen from the keyboard.
void DesktopTest::menuTitlesHaveTheirOwnLetters()
{
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    QStringList letters;
    for (const QAction* top : window.menuBar()->actions()) {
        const QKeySequence key = QKeySequence::mnemonic(top->text());
        QVERIFY2(!key.isEmpty(), qPrintable(top->text()));
        letters << key.toString();
    }
    QCOMPARE(letters, (QStringList{"Alt+F", "Alt+T", "Alt+R", "Alt+H", "Alt+O", "Alt+W"}));

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // With a screen open its buttons bring their own Alt letters, and Alt+T must still reach the
    // menu.
    window.showScreen(kSalesForm);
    QTest::keyClick(window.windowHandle(), Qt::Key_T, Qt::AltModifier);
    QMenu* transaction = menuNamed(window, "trans");
    QTRY_VERIFY(transaction->isVisible());
    QTest::keyClick(transaction, Qt::Key_P);
    QTRY_VERIFY(window.openScreen(kPurchaseForm));
}

void DesktopTest::buttonLettersAreUniqueOnEveryScreen_data()
{
    QTest::addColumn<QString>("formName");
    for (const ScreenEntry& entry : allScreens())
        QTest::newRow(qPrintable(entry.caption)) << entry.formName;
}

// A letter shared by two buttons, or by a button and a menu title, would no longer press one of
// them reliably. The menu letters are therefore entered first and each button's letter is added as
// it is met.
void DesktopTest::buttonLettersAreUniqueOnEveryScreen()
{
    QFETCH(QString, formName);
    test::TestContext fixture;
    MainWindow window(fixture.context, allScreens());
    QList<QKeySequence> used;
    for (const QAction* top : window.menuBar()->actions())
        used << QKeySequence::mnemonic(top->text());
    const Screen* screen = window.showScreen(formName);
    for (const QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
        // The caption underlines the letter that presses it, or none when none does.
        QCOMPARE(QKeySequence::mnemonic(button->text()), button->shortcut());
        // Buttons without a letter all have the same empty shortcut and would otherwise count as
        // duplicates of each other.
        if (button->shortcut().isEmpty())
            continue;
        QVERIFY2(!used.contains(button->shortcut()), qPrintable(button->text() + QLatin1Char(' ') + button->shortcut().toString()));
        used << button->shortcut();
    }
}

// On both voucher screens Alt+A must press Add and nothing else, while Cancel answers to the n in
// its caption.
void DesktopTest::sharedLetterOnTheVoucherScreensPressesTheFirst()
{
    for (const char* form : {kSalesForm, kPurchaseForm}) {
        test::TestContext fixture;
        MainWindow window(fixture.context, allScreens());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Screen* screen = window.showScreen(QString::fromLatin1(form));
        auto* add = screen->findChild<QPushButton*>(kAdd);
        auto* cancel = screen->findChild<QPushButton*>(kCancel);
        QCOMPARE(add->text(), QStringLiteral("&Add"));
        QCOMPARE(cancel->text(), QStringLiteral("Ca&ncel"));
        // Which buttons a voucher's state enables is not the point here.
        add->setEnabled(true);
        // A disabled button ignores its shortcut, so both are enabled before the keys are sent.
        cancel->setEnabled(true);
        QSignalSpy added(add, &QPushButton::clicked);
        QSignalSpy cancelled(cancel, &QPushButton::clicked);
        QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(added.size(), 1);
        // Checked after Add's click has arrived, so a press that reached both buttons would show
        // up here.
        QCOMPARE(cancelled.size(), 0);
        QTest::keyClick(window.windowHandle(), Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(cancelled.size(), 1);
        QCOMPARE(added.size(), 1);
    }
}

// Ctrl+Q must end the program by the same road as closing its window, which is seen from the
// window's place being written to the settings file.
void DesktopTest::ctrlQClosesTheProgram()
{
    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("zelvor.db")));
    RecordingMessages messages;
    auto started = Program::start({dir.path()}, messages);
    QVERIFY(started.program);
    MainWindow& window = started.program->mainWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString settings = dir.filePath(QStringLiteral("zelvor.ini"));
    // The place must be absent before the key is pressed; otherwise finding it afterwards would
    // not show that closing wrote it.
    QVERIFY(!QSettings(settings, QSettings::IniFormat).contains(QStringLiteral("window/geometry")));
    QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
    // Closed as by its close button: the window's place was kept on the way.
    QVERIFY(QSettings(settings, QSettings::IniFormat).contains(QStringLiteral("window/geometry")));
}

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
