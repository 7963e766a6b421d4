/*
 * Helps GUI tests act as a user does, with an active window and real mouse events.
 */
#include "support/gui.h"

#include "screens/common/grid.h"

#include <QApplication>
#include <QTest>

namespace zelvor::test {

void showActive(QWidget* screen)
{
    screen->show();
    QApplication::setActiveWindow(screen->window());
    screen->window()->activateWindow();
    if (!QTest::qWaitForWindowActive(screen->window()))
        qWarning("the window did not become active");
}

void clickCell(Grid* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row - 1, column);
    // Scrolling comes first because visualRect gives viewport coordinates, and a click on a cell
    // outside the visible area would miss it.
    grid->scrollTo(index);
    const QRect cell = grid->visualRect(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace zelvor::test
