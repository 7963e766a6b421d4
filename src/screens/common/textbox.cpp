/*
 * Turns the raw key, mouse and focus events of a line edit into signals. Key presses are noted in
 * m_pressedKeys, and a release is reported only for a key noted there. Losing the focus empties
 * that set.
 */
#include "screens/common/textbox.h"

#include "screens/common/screen.h"

#include <QApplication>
#include <QKeyEvent>

namespace zelvor {

int characterCode(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return 13;
    const QString text = event->text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

bool focusStaysOnScreen(const QWidget* widget)
{
    // Qt has already switched focusWidget() to the new control when the focus-out event arrives;
    // it is null when the focus left the application.
    const QWidget* next = QApplication::focusWidget();
    const Screen* screen = screenOf(widget);
    return next && next != widget && screen && screenOf(next) == screen;
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { Q_EMIT changed(); });
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    // Noted before the signal: if a keyPressed handler moves the focus, focusOutEvent then drops
    // this key too.
    m_pressedKeys.insert(event->key());
    if (const int code = characterCode(event))
        Q_EMIT keyPressed(code);
    QLineEdit::keyPressEvent(event);
}

void TextBox::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    // Auto-repeat releases leave the key noted, so holding it down gives one keyReleased, at the
    // real release.
    if (!event->isAutoRepeat() && m_pressedKeys.remove(event->key()))
        Q_EMIT keyReleased(event->key());
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A key still held goes on to wherever the focus went.
    m_pressedKeys.clear();
    if (focusStaysOnScreen(this))
        Q_EMIT focusLost();
}

} // namespace zelvor
