#pragma once

#include <QLineEdit>
#include <QSet>

namespace zelvor {

// A text field with the events the screens handle.
// changed: every change of the text, typed or set by code (emptying included).
// keyPressed: a character key, with its character code (Enter is kEnterCode), before the field takes it.
// keyReleased: a released key that was also pressed in this field, with its Qt key code (Esc is
// Qt::Key_Escape); the release of an Enter that closed a message box or a menu is not the field's.
// focusLost: the focus went to another control of the same screen.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

Q_SIGNALS:
    void changed();
    void keyPressed(int charCode);
    void keyReleased(int key);
    void clicked();
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QSet<int> m_pressedKeys;
};

// The character codes of Enter and Esc, as key presses report them.
constexpr int kEnterCode = 13;
constexpr int kEscCode = 27;

// The character code of a key event: kEnterCode for Enter, the first character otherwise, 0 for none.
int characterCode(const QKeyEvent* event);

// Whether the focus now rests on another control of the screen that holds widget.
bool focusStaysOnScreen(const QWidget* widget);

} // namespace zelvor
