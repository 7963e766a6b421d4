#include "shell/mainwindow.h"

#include "screens/accounts/entries.h"
#include "screens/common/context.h"
#include "screens/common/forms.h"
#include "screens/common/gridexport.h"
#include "screens/masters/entries.h"
#include "screens/owner/entries.h"
#include "screens/reports/entries.h"
#include "screens/stock/entries.h"
#include "screens/users/entries.h"
#include "screens/vouchers/entries.h"
#include "shell/accesskeys.h"
#include "shell/icon.h"
#include "shell/menu.h"
#include "shell/placement.h"
#include "shell/windowmenu.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <tuple>

namespace zelvor {

std::vector<ScreenEntry> allScreens()
{
    std::vector<ScreenEntry> entries;
    for (auto&& area : {voucherScreens(), stockScreens(), masterScreens(), accountScreens(), reportScreens(),
                        ownerScreens(), userScreens()})
        entries.insert(entries.end(), area.begin(), area.end());
    return entries;
}

MainWindow::MainWindow(AppContext& context, std::vector<ScreenEntry> entries)
    : m_context(context), m_entries(std::move(entries)), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("ZELVOR"));
    setWindowIcon(programIcon());
    m_area->setObjectName(QStringLiteral("mdiArea"));
    // A screen larger than the area (a small window, a large scaling) is scrolled to, not cut off.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    buildMenus();
    addQuit();
    connect(m_area, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
    resize(1024, 768);
}

void MainWindow::buildMenus()
{
    for (const Menu& menu : mainMenu()) {
        QMenu* top = menuBar()->addMenu(QString::fromLatin1(menu.caption));
        top->setObjectName(QString::fromLatin1(menu.name));
        for (const MenuCommand& command : menu.commands) {
            QAction* action = top->addAction(QString::fromLatin1(command.caption));
            action->setObjectName(QString::fromLatin1(command.name));
            const QString formName = QString::fromLatin1(command.formName);
            connect(action, &QAction::triggered, this, [this, formName] { showScreen(formName); });
        }
        m_menuKeys << accessKey(top->title());
    }
    m_menuKeys << accessKey(addWindowMenu(*menuBar(), *m_area)->title());
}

void MainWindow::offerSignOut(const std::function<void()>& signOut)
{
    if (m_signOut)
        return;
    auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("bill"));
    // The owner's screens, in a shop that has users to sign in.
    for (const auto& [name, caption, formName] : {std::tuple{"users", "&Users", kUsersForm},
                                                  std::tuple{"journal", "&Journal", kJournalForm}}) {
        QAction* action = file->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        const QString form = QLatin1String(formName);
        connect(action, &QAction::triggered, this, [this, form] { showScreen(form); });
    }
    m_signOut = file->addAction(QStringLiteral("Sign &Out"));
    m_signOut->setObjectName(QStringLiteral("signOut"));
    // Queued: the sign-out closes the screens, the menu's among them, once the menu has closed.
    connect(m_signOut, &QAction::triggered, this, signOut, Qt::QueuedConnection);
}

void MainWindow::addQuit()
{
    // Ctrl+Q closes the main window as its close button does, so the program ends the usual way.
    auto* quit = new QAction(this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction(quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
}

Screen* MainWindow::openScreen(const QString& formName) const
{
    for (QMdiSubWindow* subWindow : m_area->subWindowList()) {
        auto* screen = qobject_cast<Screen*>(subWindow->widget());
        if (screen && screen->objectName() == formName && !screen->isClosing())
            return screen;
    }
    return nullptr;
}

Screen* MainWindow::showScreen(const QString& formName)
{
    Screen* screen = openScreen(formName);
    if (!screen)
        screen = createScreen(formName);
    if (!screen)
        return nullptr;
    auto* subWindow = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    // Made just now or ahead of its first showing.
    const bool firstShown = subWindow->isHidden();
    subWindow->show();
    if (firstShown)
        placeInside(*m_area, *subWindow);
    subWindow->raise();
    m_area->setActiveSubWindow(subWindow);
    // The area does not report an activation while the main window itself is inactive.
    subWindowActivated(subWindow);
    // A screen whose activation does not put the focus in one of its controls opens on its first one.
    if (!screen->isAncestorOf(QApplication::focusWidget()))
        screen->focusFirstControl();
    return screen;
}

void MainWindow::makeScreenAhead(const QString& formName)
{
    if (openScreen(formName))
        return;
    // Hidden, so that it stays so when the window is shown.
    if (const Screen* screen = createScreen(formName))
        screen->parentWidget()->hide();
}

Screen* MainWindow::createScreen(const QString& formName)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const ScreenEntry& e) { return e.formName == formName; });
    if (entry == m_entries.end())
        return nullptr;
    Screen* screen = entry->make(m_context);
    // The owner's screens open only for the owner.
    if (!screen)
        return nullptr;
    separateAccessKeys(*screen, m_menuKeys);
    offerCsvExport(screen, m_context.messages);
    QMdiSubWindow* subWindow = m_area->addSubWindow(screen);
    subWindow->setWindowIcon(programIcon());
    subWindow->setAttribute(Qt::WA_DeleteOnClose);
    subWindow->resize(subWindow->sizeHint());
    return screen;
}

void MainWindow::subWindowActivated(QMdiSubWindow* subWindow)
{
    // A message box or another program taking the focus deactivates the area for a while;
    // coming back to the same screen is not a new activation.
    auto* screen = subWindow ? qobject_cast<Screen*>(subWindow->widget()) : nullptr;
    if (!screen || screen == m_lastActivated || screen->isClosing())
        return;
    m_lastActivated = screen;
    screen->activate();
}

} // namespace zelvor
