/*
 * Builds the menu that arranges and lists the child windows of an MDI area. The arrangement
 * actions are added once, while the list below the separator is rebuilt on aboutToShow. The action
 * group holds just the listed screens, which is how a rebuild knows what to remove.
 */
#include "shell/windowmenu.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace zelvor {

namespace {

void addArrangement(QMenu& menu, QMdiArea& area)
{
    struct Arrangement {
        const char* name;
        const char* caption;
        void (QMdiArea::*apply)();
    };
    const Arrangement arrangements[] = {
        {"cascade", "&Cascade", &QMdiArea::cascadeSubWindows},
        {"tile", "&Tile", &QMdiArea::tileSubWindows},
        {"nextscreen", "Ne&xt", &QMdiArea::activateNextSubWindow},
        {"previousscreen", "Pre&vious", &QMdiArea::activatePreviousSubWindow},
    };
    for (const Arrangement& a : arrangements) {
        QAction* action = menu.addAction(QString::fromLatin1(a.caption));
        action->setObjectName(QString::fromLatin1(a.name));
        QObject::connect(action, &QAction::triggered, &area, a.apply);
    }
}

// The list of open screens, made afresh each time the menu opens: screens come and go.
void listScreens(QMenu& menu, QMdiArea& area, QActionGroup& screens)
{
    // Deleting an action also takes it out of the menu and the group. actions() returns a copy of
    // the list, so the loop is not disturbed as the group shrinks.
    for (QAction* old : screens.actions())
        delete old;
    const QList<QMdiSubWindow*> open = area.subWindowList();
    for (qsizetype i = 0; i < open.size(); ++i) {
        QMdiSubWindow* subWindow = open.at(i);
        // The first nine get a digit to press; "&" in a caption is no access letter here.
        const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QString caption = subWindow->windowTitle();
        // The third screen, titled "Buy & Sell", becomes "&3 Buy && Sell"; the tenth starts with a
        // plain "10 ".
        QAction* action = menu.addAction(number + caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setObjectName(QStringLiteral("screen_") + subWindow->widget()->objectName());
        action->setCheckable(true);
        action->setChecked(subWindow == area.activeSubWindow());
        // A QActionGroup is exclusive by default, so at most one screen is checked.
        screens.addAction(action);
        QObject::connect(action, &QAction::triggered, &area, [&area, subWindow] { area.setActiveSubWindow(subWindow); });
    }
}

} // namespace

QMenu* addWindowMenu(QMenuBar& bar, QMdiArea& area)
{
    QMenu* menu = bar.addMenu(QStringLiteral("&Window"));
    menu->setObjectName(QStringLiteral("window"));
    addArrangement(*menu, area);
    menu->addSeparator();
    auto* screens = new QActionGroup(menu);
    // The group belongs to the menu and goes with it. The area is held by reference, so it must
    // still exist whenever the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &area, screens] { listScreens(*menu, area, *screens); });
    return menu;
}

} // namespace zelvor
