#pragma once

#include "screens/common/screen.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace zelvor {

struct AppContext;

// The main window: the menu bar and the screens as child windows inside it.
class MainWindow : public QMainWindow, public ScreenHost {
    Q_OBJECT
public:
    MainWindow(AppContext& context, std::vector<ScreenEntry> entries);

    // Creates the screen when it is not open, else brings it to the front; either way it becomes active.
    Screen* showScreen(const QString& formName) override;
    // Makes the screen without showing it, so that showScreen() only has to show it: the start makes
    // the first screen while the fonts, which laying out the window needs, are still being read.
    void makeScreenAhead(const QString& formName);
    // The open screen of that form, or none.
    Screen* openScreen(const QString& formName) const;
    QMdiArea* area() const { return m_area; }
    // File -> Users, Journal and Sign Out, once someone has signed in.
    void offerSignOut(const std::function<void()>& signOut);

private:
    void buildMenus();
    void addQuit();
    Screen* createScreen(const QString& formName);
    void subWindowActivated(QMdiSubWindow* subWindow);

    AppContext& m_context;
    std::vector<ScreenEntry> m_entries;
    QMdiArea* m_area;
    QPointer<Screen> m_lastActivated;
    // Alt and these open the menus, so no button of a screen takes them.
    QList<QKeySequence> m_menuKeys;
    QAction* m_signOut = nullptr;
};

// Every screen of the program, by form name.
std::vector<ScreenEntry> allScreens();

} // namespace zelvor
