#pragma once

#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "support/gui.h"
#include "support/testcontext.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace zelvor::test {

// A master screen shown and activated on a fresh database, with its controls found by name.
template <class ScreenType>
struct ShownScreen {
    ShownScreen()
    {
        screen.resize(screen.sizeHint());
        showActive(&screen);
        screen.activate();
    }

    TextBox* box(const char* name) const { return control<TextBox>(&screen, QLatin1String(name)); }
    QString text(const char* name) const { return box(name)->text(); }
    QPushButton* button(const char* name) const { return control<QPushButton>(&screen, QLatin1String(name)); }
    Grid* grid(const char* name) const { return control<Grid>(&screen, QLatin1String(name)); }
    QWidget* widget(const char* name) const { return control<QWidget>(&screen, QLatin1String(name)); }

    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    // Clicks into the box first, as a user does, then types.
    void type(const char* name, const QString& typed) const
    {
        box(name)->setFocus();
        QTest::keyClicks(box(name), typed);
    }
    void pressEnterIn(const char* gridName) const
    {
        grid(gridName)->setFocus();
        QTest::keyClick(grid(gridName), Qt::Key_Return);
    }

    // The names of the controls Tab visits from start, as many as steps.
    QStringList tabWalk(const char* start, int steps) const
    {
        widget(start)->setFocus();
        QStringList visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            while (focused && focused->objectName().isEmpty())
                focused = focused->parentWidget();
            visited << (focused ? focused->objectName() : QStringLiteral("(none)"));
        }
        return visited;
    }

    TestContext fixture;
    ScreenType screen{fixture.context};
};

} // namespace zelvor::test
