#include "shell/serverwaits.h"

#include "screens/common/activation.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <memory>

namespace zelvor {

namespace {

struct WaitWindow {
    std::unique_ptr<QProgressDialog> shown;
    // The window that was active before, and is again once the wait is over.
    QPointer<QWidget> below;
};

} // namespace

Store::WaitWatcher waitWindow()
{
    auto window = std::make_shared<WaitWindow>();
    return [window](const QString& text) {
        if (text.isEmpty()) {
            window->shown.reset();
            giveActivationBack(window->below);
            return true;
        }
        if (!window->shown) {
            // No bar to fill: the wait has no known end, only its bound.
            window->below = QApplication::activeWindow();
            window->shown = std::make_unique<QProgressDialog>(text, QStringLiteral("Cancel"), 0, 0);
            QProgressDialog* shown = window->shown.get();
            shown->setWindowTitle(QApplication::applicationDisplayName());
            shown->setWindowModality(Qt::ApplicationModal);
            shown->setMinimumDuration(0);
            // Esc reaches the window as a key of its own when its Cancel shortcut does not take it
            // (the window not yet active): it gives the wait up all the same.
            QObject::connect(shown, &QDialog::rejected, shown, &QProgressDialog::cancel);
            shown->show();
        }
        window->shown->setLabelText(text);
        QApplication::processEvents();
        return !window->shown->wasCanceled();
    };
}

} // namespace zelvor
