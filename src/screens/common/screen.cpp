#include "screens/common/screen.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>

namespace zelvor {

namespace {

constexpr int kMarginPixels = 16;
// The layouts were drawn for a small 8-point face: labels sit close to their boxes.
constexpr qreal kLayoutPointSize = 8;

} // namespace

Screen::Screen(const QString& formName, const QString& caption, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // The child window hands its focus to the screen (and so to its focus proxy), but Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    QFont small = font();
    small.setPointSizeF(kLayoutPointSize);
    setFont(small);
}

void Screen::activate()
{
    onActivated();
    Q_EMIT activated();
}

void Screen::focusFirstControl()
{
    if (m_openingControl) {
        m_openingControl->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void Screen::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The child window gives its screen the focus when no control of it had the focus yet.
    if (event->reason() != Qt::MouseFocusReason)
        focusFirstControl();
}

void Screen::closeScreen()
{
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(parentWidget()))
        subWindow->close();
    else
        close();
}

void Screen::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    QWidget::closeEvent(event);
}

QSize Screen::sizeHint() const
{
    QRect layout(0, 0, 200, 100);
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            layout = layout.united(child->geometry());
    }
    return QSize(layout.right() + kMarginPixels, layout.bottom() + kMarginPixels);
}

Screen* screenOf(const QWidget* widget)
{
    for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        if (auto* screen = qobject_cast<Screen*>(w))
            return screen;
    }
    return nullptr;
}

} // namespace zelvor
