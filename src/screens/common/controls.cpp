/*
 * Builds a screen's widgets from its layout table and hands them out by name. The constructor goes
 * through the table once, in order, making, placing and registering each control, so a container
 * must come before the controls inside it. Later calls look names up through find, which also
 * checks the kind of widget. The text, enabling and focus helpers all rest on these lookups.
 */
#include "screens/common/controls.h"

#include "screens/common/datepicker.h"
#include "screens/common/grid.h"
#include "screens/common/textbox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace zelvor {

int pixelsFromTwips(int twips)
{
    // Adding 7 before dividing rounds to the nearest pixel at 15 twips each: 22 gives 29 / 15 = 1
    // and 23 gives 30 / 15 = 2.
    return (twips + 7) / 15;
}

Controls::Controls(QWidget* screen, const DateFormat& dates, std::span<const ControlSpec> table)
{
    for (const ControlSpec& entry : table) {
        const QString parentName = QString::fromLatin1(entry.parent);
        // The map holds only the entries already made, which is why a parent named later in the
        // table would be null here.
        QWidget* parent = parentName.isEmpty() ? screen : m_byName.value(parentName);
        Q_ASSERT_X(parent, entry.name, "a control's parent must come earlier in its table");
        QWidget* control = make(entry, parent, dates);
        control->setObjectName(QString::fromLatin1(entry.name));
        control->move(pixelsFromTwips(entry.left), pixelsFromTwips(entry.top));
        // The width alone decides: without one the control takes its natural size and a given
        // height is ignored.
        if (entry.width > 0)
            control->resize(pixelsFromTwips(entry.width), pixelsFromTwips(entry.height));
        else
            control->adjustSize();
        if (*entry.tip)
            control->setToolTip(QString::fromUtf8(entry.tip));
        // A control hidden explicitly stays hidden when Qt shows the screen around it.
        control->setVisible(!entry.hidden);
        // Names must be unique within a table, since a second insert under the same name would
        // replace the first control in the map.
        m_byName.insert(control->objectName(), control);
    }
}

QWidget* Controls::make(const ControlSpec& entry, QWidget* parent, const DateFormat& dates) const
{
    const QString caption = QString::fromUtf8(entry.caption);
    // There is no default case: a new kind needs its own case here, as the end of the function
    // must not be reached.
    switch (entry.kind) {
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::Text: {
        auto* text = new TextBox(parent);
        text->setText(caption);
        return text;
    }
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    case ControlKind::Grid:
        return new Grid(parent);
    case ControlKind::Box:
        return new QWidget(parent);
    case ControlKind::Frame:
        return new QGroupBox(caption, parent);
    case ControlKind::Date:
        return new DatePicker(dates, parent);
    case ControlKind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Text typed into the box is accepted but not added to the drop-down list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    }
    Q_UNREACHABLE();
}

template <class T>
T* Controls::find(const QString& name) const
{
    // The cast gives null both for an unknown name and for a control of another kind. Callers such
    // as textOf use the result at once, so the name must be in the table with the kind asked for.
    T* control = qobject_cast<T*>(m_byName.value(name));
    Q_ASSERT_X(control, qPrintable(name), "no control of this name and kind");
    return control;
}

// Accepts a control of any kind, as all of them are widgets.
QWidget* Controls::widget(const QString& name) const { return find<QWidget>(name); }
TextBox* Controls::text(const QString& name) const { return find<TextBox>(name); }
QLabel* Controls::label(const QString& name) const { return find<QLabel>(name); }
QPushButton* Controls::button(const QString& name) const { return find<QPushButton>(name); }
Grid* Controls::grid(const QString& name) const { return find<Grid>(name); }
QGroupBox* Controls::frame(const QString& name) const { return find<QGroupBox>(name); }
DatePicker* Controls::date(const QString& name) const { return find<DatePicker>(name); }
QComboBox* Controls::combo(const QString& name) const { return find<QComboBox>(name); }

QString Controls::textOf(const QString& name) const
{
    return text(name)->text();
}

void Controls::setTextOf(const QString& name, const QString& value) const
{
    text(name)->setText(value);
}

void Controls::empty(const QStringList& names) const
{
    for (const QString& name : names)
        text(name)->clear();
}

void Controls::enable(const QStringList& buttons, bool enabled) const
{
    for (const QString& name : buttons)
        button(name)->setEnabled(enabled);
}

void Controls::focus(const QString& name) const
{
    widget(name)->setFocus(Qt::OtherFocusReason);
}

void Controls::setTabOrder(std::initializer_list<const char*> names) const
{
    // Qt links two widgets at a time, so a, b, c becomes the pairs a-b and b-c; the first name has
    // nothing before it to link to.
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* current = widget(QString::fromLatin1(name));
        if (previous)
            QWidget::setTabOrder(previous, current);
        previous = current;
    }
}

} // namespace zelvor
