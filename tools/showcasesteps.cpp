/*
 * Turns text steps into real mouse and keyboard events on the program's screens, then measures how
 * much of the desktop the result covers. The step loop hands each string to a parser that either
 * switches the current screen, meets another process at a file, or finds a control by name and
 * acts on it. The current screen is the state carried between steps, so a step that names a
 * control needs a screen step before it. Failures travel back as text, an empty string meaning
 * success. The short waits run the event loop, letting the screens react before the next action.
 */
#include "showcasesteps.h"

#include "screens/common/grid.h"
#include "shell/mainwindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

namespace {

using zelvor::Screen;

// A key name missing here fails the condition of the key branch in runStep, so the step ends as an
// unknown step.
const QHash<QString, QKeyCombination> kKeys = {
    {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Tab"), Qt::Key_Tab},
    {QStringLiteral("Esc"), Qt::Key_Escape},   {QStringLiteral("Down"), Qt::Key_Down},
    {QStringLiteral("Up"), Qt::Key_Up},        {QStringLiteral("Backspace"), Qt::Key_Backspace},
    {QStringLiteral("Ctrl+P"), QKeyCombination(Qt::ControlModifier, Qt::Key_P)}};

// Gives null both before a screen has been shown and for a name not found; runStep reports the two
// alike.
QWidget* controlOf(const Screen* screen, const QString& name)
{
    return screen ? screen->findChild<QWidget*>(name) : nullptr;
}

void focusOn(QWidget* control)
{
    control->activateWindow();
    control->setFocus(Qt::MouseFocusReason);
    QTest::qWait(50);
}

void clickCellAt(zelvor::Grid* grid, const QModelIndex& index)
{
    // visualRect is in viewport coordinates, so the cell must be scrolled into view before its
    // centre can be clicked.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Searches row by row, left to right, for a cell whose whole text equals the given one, case
// included; an invalid index means no match.
QModelIndex cellHolding(const zelvor::Grid* grid, const QString& text)
{
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data().toString() == text)
                return index;
        }
    }
    return {};
}

// Two copies of the program worked at once meet at a file: one marks that it has come so far,
// the other waits until it has (a minute at most), the screens going on meanwhile.
QString meetAt(const QString& action, const QString& file)
{
    if (action == QLatin1String("mark")) {
        QFile mark(file);
        return mark.open(QIODevice::WriteOnly) ? QString() : QStringLiteral("cannot mark %1").arg(file);
    }
    QDeadlineTimer deadline(60000);
    while (!QFile::exists(file)) {
        if (deadline.hasExpired())
            return QStringLiteral("waited a minute for %1").arg(file);
        // Unlike a plain sleep, this keeps handling events between two looks at the file.
        QTest::qWait(100);
    }
    return {};
}

// Runs one step on the current screen; returns what went wrong.
QString runStep(zelvor::MainWindow& window, Screen*& screen, const QString& step)
{
    // Only the first colon and the first equals sign split a step: "type:Text20=a=b:c" gives
    // action type, name Text20 and value "a=b:c".
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        screen = window.showScreen(step);
        return screen ? QString() : QStringLiteral("no screen %1").arg(step);
    }
    const QString action = step.left(colon);
    const QString rest = step.mid(colon + 1);
    // Handled before the split at the equals sign, so a path may contain one and no screen is
    // needed.
    if (action == QLatin1String("mark") || action == QLatin1String("wait"))
        return meetAt(action, rest);
    const qsizetype equals = rest.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? rest : rest.left(equals);
    const QString value = equals < 0 ? QString() : rest.mid(equals + 1);
    QWidget* control = controlOf(screen, name);
    if (!control)
        return QStringLiteral("no control %1").arg(name);
    if (action == QLatin1String("type")) {
        focusOn(control);
        QTest::keyClicks(control, value);
    } else if (action == QLatin1String("key") && kKeys.contains(value)) {
        focusOn(control);
        const QKeyCombination key = kKeys.value(value);
        QTest::keyClick(control, key.key(), key.keyboardModifiers());
    } else if (action == QLatin1String("click")) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    } else if (action == QLatin1String("focus")) {
        focusOn(control);
    } else if (auto* date = qobject_cast<QDateEdit*>(control); date && action == QLatin1String("date")) {
        // A negative value goes back: -6 is six days ago.
        date->setDate(QDate::currentDate().addDays(value.toInt()));
    } else if (auto* grid = qobject_cast<zelvor::Grid*>(control); grid && action == QLatin1String("pick")) {
        const QModelIndex index = cellHolding(grid, value);
        if (!index.isValid())
            return QStringLiteral("no cell %1 in %2").arg(value, name);
        clickCellAt(grid, index);
    } else if (grid && action == QLatin1String("cell")) {
        const QStringList cell = value.split(QLatin1Char(','));
        if (cell.size() != 2)
            return QStringLiteral("a cell is row,column: %1").arg(step);
        // Rows count from 1 in a step but columns from 0, so "2,0" is model row 1, column 0.
        clickCellAt(grid, grid->model()->index(cell.at(0).toInt() - 1, cell.at(1).toInt()));
    } else {
        return QStringLiteral("unknown step %1").arg(step);
    }
    return {};
}

} // namespace

QString runShowcaseSteps(zelvor::MainWindow& window, const QStringList& steps)
{
    // Passed by reference, so a screen step changes it for the steps after it.
    Screen* screen = nullptr;
    for (const QString& step : steps) {
        const QString failed = runStep(window, screen, step);
        if (!failed.isEmpty())
            return failed;
        QTest::qWait(150);
    }
    return {};
}

void placeActiveScreenTopLeft(zelvor::MainWindow& window)
{
    if (QMdiSubWindow* screen = window.area()->activeSubWindow()) {
        screen->move(0, 0);
        screen->raise();
        QTest::qWait(100);
    }
}

QString shownArea(const zelvor::MainWindow& window)
{
    const QMenuBar* menu = window.menuBar();
    const QList<QAction*> menus = menu->actions();
    // The last menu's right edge is used, not the bar's, which may stretch far beyond its menus.
    QPoint end = menu->mapToGlobal(menus.isEmpty() ? QPoint(menu->width(), menu->height())
                                                   : menu->actionGeometry(menus.last()).bottomRight());
    if (const QMdiSubWindow* screen = window.area()->activeSubWindow()) {
        const QPoint corner = screen->mapToGlobal(QPoint(screen->width(), screen->height()));
        // Each axis grows on its own: (400, 20) and (300, 600) give (400, 600).
        end = QPoint(std::max(end.x(), corner.x()), std::max(end.y(), corner.y()));
    }
    for (const QWidget* open : QApplication::topLevelWidgets()) {
        if (open != &window && open->isVisible() && open->isWindow()) {
            const QPoint corner = open->frameGeometry().bottomRight();
            end = QPoint(std::max(end.x(), corner.x()), std::max(end.y(), corner.y()));
        }
    }
    return QStringLiteral("%1 %2").arg(end.x() + 2).arg(end.y() + 2);
}
