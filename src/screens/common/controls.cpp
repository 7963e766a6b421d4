/*
 * Builds a screen's widgets from its layout table and finds them again by name. The constructor
 * makes, places and records the controls in table order, and m_byName serves both as the parent
 * lookup during that pass and as the index for the typed getters afterwards. Screen reader names
 * are given in a second pass, when the labels and their positions are known. The map holds plain
 * pointers; the widgets belong to their Qt parents.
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

namespace {

// A caption as a screen reader says it: without the access key's marker, the spaces round it and
// the colon that ends a label.
QString spoken(QString caption)
{
    // For example "A&mount :" loses the marker, then the colon, then the space before it, and
    // becomes "Amount".
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')))
        caption = caption.chopped(1).trimmed();
    return caption;
}

bool isField(ControlKind kind)
{
    return kind == ControlKind::Text || kind == ControlKind::Date || kind == ControlKind::Combo;
}

// The label a field is read by: the nearest one to its left on its row, or else the nearest one
// above it across its width.
QLabel* labelOf(const QWidget* field, const QList<QLabel*>& labels)
{
    const QRect at = field->geometry();
    QLabel* beside = nullptr;
    QLabel* above = nullptr;
    for (QLabel* label : labels) {
        // Geometry is relative to the parent, so positions under different parents cannot be
        // compared.
        if (label->parentWidget() != field->parentWidget())
            continue;
        const QRect place = label->geometry();
        const int middle = place.center().y();
        // A label counts as on the row when its vertical middle falls within the field's height,
        // so tops need not line up.
        if (middle >= at.top() && middle <= at.bottom() && place.left() < at.left()) {
            // On the Ledger screen, Account Name (left at 104 pixels) and From Date (at 432) both
            // stand left of the first date box (at 504); the larger left wins, so the box is read
            // as From Date.
            if (!beside || place.left() > beside->geometry().left())
                beside = label;
        } else if (middle < at.top() && place.left() <= at.right() && place.right() >= at.left()) {
            if (!above || place.top() > above->geometry().top())
                above = label;
        }
    }
    // A label on the row wins even when one above is closer.
    return beside ? beside : above;
}

// What a screen reader says for a control, given the label it is read by. Empty leaves it to Qt: a
// label without a caption shows a figure, which is then what it reads.
QString readerName(const ControlSpec& entry, const QString& screenCaption, const QLabel* label)
{
    const QString purpose = QString::fromUtf8(entry.purpose);
    switch (entry.kind) {
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::Frame:
        return spoken(QString::fromUtf8(entry.caption));
    case ControlKind::Grid:
    case ControlKind::Box:
        return purpose.isEmpty() ? QString() : screenCaption + QStringLiteral(": ") + purpose;
    case ControlKind::Text:
    case ControlKind::Date:
    case ControlKind::Combo:
        // A field whose entry has a purpose arrives here without a label, so the purpose is used
        // as its name.
        return label ? spoken(label->text()) : purpose;
    }
    Q_UNREACHABLE();
}

} // namespace

// Counts 15 twips to a pixel and rounds to the nearest for values from zero up: 22 gives 29 / 15 =
// 1, and 23 gives 30 / 15 = 2.
int pixelsFromTwips(int twips)
{
    return (twips + 7) / 15;
}

Controls::Controls(QWidget* screen, const DateFormat& dates, std::span<const ControlSpec> table)
{
    for (const ControlSpec& entry : table) {
        const QString parentName = QString::fromLatin1(entry.parent);
        // Finds only controls already made, which is why a container must precede its children in
        // the table.
        QWidget* parent = parentName.isEmpty() ? screen : m_byName.value(parentName);
        Q_ASSERT_X(parent, entry.name, "a control's parent must come earlier in its table");
        QWidget* control = make(entry, parent, dates);
        control->setObjectName(QString::fromLatin1(entry.name));
        control->move(pixelsFromTwips(entry.left), pixelsFromTwips(entry.top));
        // A width of zero means natural size, and the height is then ignored. An entry with a
        // width needs a height too.
        if (entry.width > 0)
            control->resize(pixelsFromTwips(entry.width), pixelsFromTwips(entry.height));
        else
            control->adjustSize();
        if (*entry.tip)
            control->setToolTip(QString::fromUtf8(entry.tip));
        // A child hidden explicitly stays hidden when Qt shows the screen, until code shows it.
        control->setVisible(!entry.hidden);
        // Names must be unique within a table, since a repeated name would replace the earlier
        // control in the map.
        m_byName.insert(control->objectName(), control);
    }
    nameForReaders(screen, table);
}

void Controls::nameForReaders(const QWidget* screen, std::span<const ControlSpec> table) const
{
    QList<QLabel*> labels;
    for (const ControlSpec& entry : table) {
        if (entry.kind == ControlKind::Label)
            labels << label(QString::fromLatin1(entry.name));
    }
    for (const ControlSpec& entry : table) {
        QWidget* control = m_byName.value(QString::fromLatin1(entry.name));
        // A purpose in the table overrides the label search, for places where the layout would
        // point to the wrong label or to none.
        QLabel* label = isField(entry.kind) && !*entry.purpose ? labelOf(control, labels) : nullptr;
        // The buddy link also lets an access key in the label's caption move the focus to the
        // field.
        if (label)
            label->setBuddy(control);
        control->setAccessibleName(readerName(entry, screen->windowTitle(), label));
    }
}

QWidget* Controls::make(const ControlSpec& entry, QWidget* parent, const DateFormat& dates) const
{
    const QString caption = QString::fromUtf8(entry.caption);
    switch (entry.kind) {
    case ControlKind::Label:
        return new QLabel(caption, parent);
    case ControlKind::Text: {
        auto* text = new TextBox(parent);
        // A text box has no caption of its own, so the table's caption becomes its starting text.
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
        // Text typed into the box is not added to its drop-down entries.
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    }
    Q_UNREACHABLE();
}

template <class T>
T* Controls::find(const QString& name) const
{
    // An unknown name and a control of another kind both come out as null, and the assertion stops
    // a debug build on either. The methods below use the result without a check, so names must
    // match the table.
    T* control = qobject_cast<T*>(m_byName.value(name));
    Q_ASSERT_X(control, qPrintable(name), "no control of this name and kind");
    return control;
}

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
    // Qt links tab stops in pairs, so the chain is built front to back: three names give two
    // links, and the first is just remembered.
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* current = widget(QString::fromLatin1(name));
        if (previous)
            QWidget::setTabOrder(previous, current);
        previous = current;
    }
}

} // namespace zelvor
