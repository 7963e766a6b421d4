/*
 * Hands activation back to the window below once a modal dialog closes; a QPointer tracks that
 * window because it may be destroyed meanwhile.
 */
#include "screens/common/activation.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace zelvor {

int execOver(QDialog& dialog)
{
    const QPointer<QWidget> below = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int answer = dialog.exec();
    giveActivationBack(below);
    return answer;
}

void giveActivationBack(QWidget* window)
{
    // An already active window keeps the activation.
    if (window && window->isVisible() && !QApplication::activeWindow())
        window->activateWindow();
}

} // namespace zelvor
