#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace zelvor {

class DateFormat;
class DatePicker;
class Grid;
class TextBox;

enum class ControlKind {
    Label,  // fixed caption; sized to its text when no width is given
    Text,   // TextBox
    Button, // QPushButton; "&" marks the access key
    Grid,   // Grid
    Box,    // plain container, shown and hidden with its children
    Frame,  // QGroupBox with a caption
    Date,   // DatePicker
    Combo,  // editable drop-down list
};

// One control of a screen's layout. Positions are in twips, relative to the parent
// (a Box or Frame named earlier in the table), or to the screen when parent is empty.
//
// Every control gets the name a screen reader says for it. A button or a frame is named by its
// caption, a label by its text; a field by the label beside it on its row, or else the one over
// it, as the eye reads the screen. Where that cannot tell, purpose says it: the field's name as it
// is, or what a grid or a box holds, said after the screen's caption ("Sales: product list").
struct ControlSpec {
    ControlKind kind;
    const char* name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char* caption = "";
    const char* parent = "";
    bool hidden = false;
    const char* tip = "";
    const char* purpose = "";
};

int pixelsFromTwips(int twips);

// The controls of a screen, made from its table and found by name.
class Controls {
public:
    Controls(QWidget* screen, const DateFormat& dates, std::span<const ControlSpec> table);

    QWidget* widget(const QString& name) const;
    TextBox* text(const QString& name) const;
    QLabel* label(const QString& name) const;
    QPushButton* button(const QString& name) const;
    Grid* grid(const QString& name) const;
    QGroupBox* frame(const QString& name) const;
    DatePicker* date(const QString& name) const;
    QComboBox* combo(const QString& name) const;

    // The screens' field work, by control name: a text box's text read, set and emptied,
    // buttons enabled or not, the focus put in a control.
    QString textOf(const QString& name) const;
    void setTextOf(const QString& name, const QString& text) const;
    void empty(const QStringList& names) const;
    void enable(const QStringList& buttons, bool enabled) const;
    void focus(const QString& name) const;

    // Tab moves through these controls in this order.
    void setTabOrder(std::initializer_list<const char*> names) const;

private:
    QWidget* make(const ControlSpec& entry, QWidget* parent, const DateFormat& dates) const;
    void nameForReaders(const QWidget* screen, std::span<const ControlSpec> table) const;
    template <class T>
    T* find(const QString& name) const;

    QHash<QString, QWidget*> m_byName;
};

} // namespace zelvor
