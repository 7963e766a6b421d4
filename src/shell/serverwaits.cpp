#include "shell/serverwaits.h"

#include <QApplication>
#include <QProgressDialog>
#include <memory>

namespace zelvor {

Store::WaitWatcher serverWaitWindow()
{
    auto window = std::make_shared<std::unique_ptr<QProgressDialog>>();
    return [window](const QString& text) {
        if (text.isEmpty()) {
            window->reset();
            return true;
        }
        if (!*window) {
            // No bar to fill: the wait has no known end, only its bound.
            *window = std::make_unique<QProgressDialog>(text, QStringLiteral("Cancel"), 0, 0);
            (*window)->setWindowTitle(QApplication::applicationDisplayName());
            (*window)->setWindowModality(Qt::ApplicationModal);
            (*window)->setMinimumDuration(0);
            // Esc reaches the window as a key of its own when its Cancel shortcut does not take it
            // (the window not yet active): it gives the wait up all the same.
            QObject::connect(window->get(), &QDialog::rejected, window->get(), &QProgressDialog::cancel);
            (*window)->show();
        }
        (*window)->setLabelText(text);
        QApplication::processEvents();
        return !(*window)->wasCanceled();
    };
}

} // namespace zelvor
