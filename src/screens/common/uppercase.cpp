/*
 * Capitalises typing by replacing key events on their way to the controls. One filter, owned by
 * the screen, watches the screen and the child widgets that exist at the time of the call. An
 * event whose text changes in upper case is swallowed and a capital copy is sent to the same
 * target.
 */
#include "screens/common/uppercase.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zelvor {

namespace {

class UpperCaser final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString upper = key->text().toUpper();
        // The copy passes through this filter as well; its text is already upper case, so it stops
        // here instead of being resent endlessly.
        if (upper == key->text())
            return false;
        QKeyEvent capital(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), upper, key->isAutoRepeat(),
                          ushort(key->count()));
        QCoreApplication::sendEvent(target, &capital);
        return true;
    }
};

} // namespace

void upperCaseTyping(QWidget* screen)
{
    auto* filter = new UpperCaser(screen);
    screen->installEventFilter(filter);
    for (QWidget* child : screen->findChildren<QWidget*>())
        child->installEventFilter(filter);
}

} // namespace zelvor
