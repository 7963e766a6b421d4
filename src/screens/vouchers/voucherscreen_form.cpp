/*
 * Ties the form to the widgets in both directions. Text changed in a box goes to the form by
 * setText, and the form's signals bring its texts, lines, button states and picked product back to
 * the screen. Two tables pair fields with boxes and actions with buttons, so that binding and
 * showing follow the same list. Discount rows are skipped where the book has no discount, because
 * those boxes do not exist there.
 */
#include "screens/vouchers/voucherscreen.h"

#include "screens/common/grid.h"
#include "screens/common/textbox.h"
#include "screens/vouchers/variant.h"
#include "screens/vouchers/vouchercontrols.h"
#include "shop/vouchers/voucherbook.h"

#include <QPushButton>
#include <algorithm>
#include <iterator>

namespace zelvor {

using namespace voucherctl;

namespace {

using F = VoucherField;
using A = VoucherAction;

// The boxes that show the form's texts and feed what is typed in them back to it.
struct FieldBox {
    F field;
    const char* box;
    bool discount;
};

// Each field that the form reports through textChanged needs a row here, since boxOf dereferences
// its search result without testing for the end.
const FieldBox kFieldBoxes[] = {
    {F::Type, kType, false},
    {F::Number, kNumber, false},
    {F::Date, kDate, false},
    {F::Party, kParty, false},
    {F::Product, kProduct, false},
    {F::ItemCode, kItemCode, false},
    {F::Qty, kQty, false},
    {F::Rate, kRate, false},
    {F::Amount, kAmount, false},
    {F::Total, kTotal, false},
    {F::Discount, kDiscount, true},
    {F::DiscountAmount, kDiscountAmount, true},
    {F::GrandTotal, kGrandTotal, true},
};

const std::pair<A, const char*> kActionButtons[] = {
    {A::Add, kAdd},
    {A::Print, kPrint},
    {A::EndInventory, kEndInventory},
    {A::Cancel, kCancel},
};

const FieldBox& boxOf(F field)
{
    return *std::find_if(std::begin(kFieldBoxes), std::end(kFieldBoxes),
                         [field](const FieldBox& entry) { return entry.field == field; });
}

} // namespace

void VoucherScreen::bindForm()
{
    for (const FieldBox& entry : kFieldBoxes) {
        if (entry.discount && !m_variant.book.hasDiscount)
            continue;
        const F field = entry.field;
        // textChanged fires for text set by code as well as for typing, so both reach the form.
        // The echo through showText ends at the box, because QLineEdit is silent when its text
        // stays the same. The product name also uses textEdited, which fires for typing only, so a
        // name filled in by a pick does not count as typed over.
        connect(m_controls.text(entry.box), &QLineEdit::textChanged, &m_form,
                [this, field](const QString& text) { m_form.setText(field, text); });
    }
    // A name typed over the picked one is no longer that product: Add then asks for a pick.
    connect(m_controls.text(kProduct), &QLineEdit::textEdited, &m_form, &VoucherForm::typeProductName);
    connect(&m_form, &VoucherForm::textChanged, this, [this](F field) {
        // The box is updated before checkType, so the clerk already sees the new type when the
        // warning comes up.
        showText(field);
        if (field == F::Type)
            checkType();
    });
    connect(&m_form, &VoucherForm::linesChanged, this, &VoucherScreen::showLines);
    connect(&m_form, &VoucherForm::enabledChanged, this, &VoucherScreen::showEnabled);
    connect(&m_form, &VoucherForm::pickedChanged, this, &VoucherScreen::showPicked);
    // The signal tells only of later changes, so the buttons take their first state from the form
    // here.
    showEnabled();
}

void VoucherScreen::showText(VoucherField field) const
{
    const FieldBox& entry = boxOf(field);
    // On a book without discount the form may still report these fields; they are dropped here
    // instead of looking for a missing box.
    if (!entry.discount || m_variant.book.hasDiscount)
        m_controls.setTextOf(entry.box, m_form.text(field));
}

void VoucherScreen::showLines() const
{
    if (m_form.lines())
        m_controls.grid(kLines)->setRows(*m_form.lines());
    else
        m_controls.grid(kLines)->clear();
}

void VoucherScreen::showEnabled() const
{
    for (const auto& [action, button] : kActionButtons)
        m_controls.button(button)->setEnabled(m_form.enabled(action));
}

// The hidden boxes of the layout show the picked product's key; the form holds it.
void VoucherScreen::showPicked() const
{
    const std::optional<PickedProduct>& picked = m_form.picked();
    // With nothing picked both boxes are emptied, so the key of an earlier product does not
    // linger.
    m_controls.setTextOf(kCompanyId, picked ? picked->cmpid : QString());
    m_controls.setTextOf(kSerial, picked ? picked->psrno : QString());
}

} // namespace zelvor
