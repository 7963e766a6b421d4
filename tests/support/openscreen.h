#pragma once

#include "screens/common/screen.h"
#include "shell/mainwindow.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QTest>

namespace zelvor::test {

// One screen opened as the menu opens it: in the program's main window, over a fresh shop. For the
// tests that link the shell.
class OpenScreen {
public:
    explicit OpenScreen(const QString& form) : window(test.context, allScreens())
    {
        test.context.host = &window;
        window.resize(1280, 900);
        showActive(&window);
        screen = window.showScreen(form);
        QTest::qWait(50);
    }

    TestContext test;
    MainWindow window;
    Screen* screen = nullptr;
};

} // namespace zelvor::test
