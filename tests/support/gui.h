#pragma once

#include <QString>
#include <QWidget>

namespace zelvor {
class Grid;
}

namespace zelvor::test {

// Shows a screen in a window of its own and waits until it is active, so focus and clicks work.
void showActive(QWidget* screen);
// Clicks a data cell of a grid with the mouse (row 1 is the first data row).
void clickCell(Grid* grid, int row, int column);

// A control of a screen by its name, or none (with a warning naming it).
template <class T>
T* control(const QWidget* screen, const QString& name)
{
    T* found = screen->findChild<T*>(name);
    if (!found)
        qWarning("no control %s", qPrintable(name));
    return found;
}

} // namespace zelvor::test
