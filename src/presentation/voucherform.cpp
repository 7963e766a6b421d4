/*
 * Keeps the state of one voucher screen and changes it in answer to typing and to the results of
 * the shop's actions. Texts, lines, picked product and allowed actions are each changed through a
 * setter that emits a signal, so a screen can follow without asking. Printing hangs on the key of
 * the stored voucher on view, while the other actions sit in a set of enabled ones. Methods that
 * take a result fill in the number first and only then show key(), since the key is read back from
 * the fields.
 */
#include "presentation/voucherform.h"

#include "shop/vouchers/cancelling.h"
#include "shop/values/dates.h"
#include "shop/vouchers/lineproduct.h"
#include "shop/vouchers/recall.h"
#include "shop/vouchers/settling.h"
#include "shop/vouchers/voucherbook.h"

#include <utility>

namespace zelvor {

namespace {

using F = VoucherField;
using A = VoucherAction;

// Small letters count as known types, so typing one raises no warning and keyType can capitalise
// it.
const QStringList kTypes = {QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("d"), QStringLiteral("c")};

// The header's stored totals and the fields that show them, in the order in which a recall
// without a header empties them.
struct TotalField {
    const char* column;
    F field;
    bool discount;
};

const TotalField kTotalFields[] = {
    {"netamt", F::Total, false},
    {"gd", F::GrandTotal, true},
    {"dis", F::Discount, true},
    {"disamt", F::DiscountAmount, true},
};

} // namespace

// The rules are kept by reference and must outlive the form; salesRules and purchaseRules return
// statics that do.
VoucherForm::VoucherForm(const VoucherRules& rules, QObject* parent) : QObject(parent), m_rules(rules) {}

void VoucherForm::setText(VoucherField field, const QString& text)
{
    // An unchanged text emits nothing and leaves the amount alone, so a handler of textChanged
    // that sets the same text again cannot loop.
    if (m_texts.value(field) == text)
        return;
    m_texts.insert(field, text);
    Q_EMIT textChanged(field);
    // This also runs when the quantity or rate is emptied, so lists of fields to empty must name
    // Amount after those two.
    if (field == F::Qty || field == F::Rate)
        setText(F::Amount, lineAmount(this->text(F::Qty), this->text(F::Rate)));
}

void VoucherForm::typeProductName(const QString& text)
{
    setText(F::Product, text);
    setText(F::ItemCode, {});
    setPicked(std::nullopt);
}

bool VoucherForm::enabled(VoucherAction action) const
{
    // Print never consults m_enabled, so putting it in a list passed to enable would change
    // nothing.
    if (action == A::Print)
        return m_shown.has_value();
    return m_enabled.contains(action);
}

VoucherKey VoucherForm::key() const
{
    return {m_rules.book, text(F::Number), text(F::Type)};
}

LineFields VoucherForm::lineFields(const DateFormat& dates) const
{
    // The voucher counts as new only while the number is still the proposed one: with 12 proposed,
    // typing 7 over it makes newVoucher false, and so does a first successful Add, which clears
    // the proposal.
    return {.number = text(F::Number),
            .trans = text(F::Type),
            .date = text(F::Date),
            .party = text(F::Party),
            .product = text(F::Product),
            .code = text(F::ItemCode),
            .cmpid = m_picked ? m_picked->cmpid : QString(),
            .psrno = m_picked ? m_picked->psrno : QString(),
            .figures = readLineFigures(text(F::Qty), text(F::Rate), text(F::Amount)),
            .dateKey = dates.key(text(F::Date)),
            .newVoucher = !m_proposedNumber.isEmpty() && text(F::Number) == m_proposedNumber};
}

void VoucherForm::activate(const QString& today)
{
    setText(F::Date, today);
    enable({A::EndInventory, A::Cancel, A::Add}, false);
    show(std::nullopt);
}

bool VoucherForm::typeNeedsWarning()
{
    const QString type = text(F::Type);
    // An empty type is not warned about here, which leaves the warning to keyType.
    m_typeTold = !type.isEmpty() && !kTypes.contains(type);
    return m_typeTold;
}

// The flag keeps one mistake from being told twice. If "x" is typed, typeNeedsWarning reports it
// and sets the flag; the first keyType then returns warn false and clears it, and a second keyType
// on the same "x" returns warn true.
TypeAnswer VoucherForm::keyType()
{
    const QString type = text(F::Type);
    // A voucher of no type would stand in neither the cash nor the credit books.
    if (!kTypes.contains(type))
        return {.starts = false, .warn = !std::exchange(m_typeTold, false)};
    m_typeTold = false;
    // Typing capitalises; a small letter can only have been pasted, and is stored as a capital.
    setText(F::Type, type.toUpper());
    return {.starts = true};
}

// The number is left as it was; proposeNumber sets it afterwards.
void VoucherForm::startVoucher()
{
    empty({F::Party, F::Product, F::Qty, F::Rate, F::Amount, F::Total});
    emptyDiscount();
    enable({A::Add}, true);
    show(std::nullopt);
    setLines(std::nullopt);
}

void VoucherForm::proposeNumber(const QString& number)
{
    m_proposedNumber = number;
    setText(F::Number, number);
}

void VoucherForm::pickProduct(const Product& product)
{
    setText(F::ItemCode, product.model);
    setPicked(PickedProduct{product.cmpid, product.psrno});
    setText(F::Rate, product.rate);
}

void VoucherForm::findByCode(const Product& product)
{
    // Set with setText, not typeProductName, which would empty the item code just keyed and drop
    // the picked product.
    setText(F::Product, product.prodname);
    setPicked(PickedProduct{product.cmpid, product.psrno});
    setText(F::Rate, product.rate);
}

void VoucherForm::posted(const PostResult& posted)
{
    // From here on the voucher has a stored line, so the next Add under this number must not count
    // as new.
    m_proposedNumber.clear();
    setText(F::Number, posted.number);
    setLines(posted.lines);
    setText(F::Total, posted.total);
    if (posted.discount) {
        setText(F::DiscountAmount, posted.discount->discountAmount);
        setText(F::GrandTotal, posted.discount->grandTotal);
    } else {
        emptyDiscount();
    }
    empty({F::Product, F::Qty, F::Rate, F::ItemCode, F::Amount});
    enable({A::Cancel, A::EndInventory}, true);
    // This comes after the number is set: if 12 was proposed but the line was posted as 13, the
    // key shown, and printed, is 13.
    show(key());
}

void VoucherForm::partyVoucherFound(const PartyVoucher& found, PickKind kind)
{
    setText(F::Number, found.number);
    // The number found stays in its field, while the lines, totals and actions of the voucher
    // shown before are cleared.
    if (!found.open) {
        showNoVoucher();
        return;
    }
    if (found.lines)
        setLines(found.lines);
    setText(F::Total, found.total);
    enable({A::EndInventory}, true);
    show(key());
    if (kind == PickKind::Click || m_rules.enterPickEnablesCancel)
        enable({A::Cancel}, true);
}

void VoucherForm::discountApplied(const DiscountResult& result)
{
    setText(F::DiscountAmount, result.discountAmount);
    setText(F::GrandTotal, result.grandTotal);
}

// The lines and the shown key are not touched, so the settled voucher can still be printed
// although its number field is emptied.
void VoucherForm::settled()
{
    empty(m_rules.settleEmpties);
    if (!m_rules.settleRestartType.isEmpty())
        setText(F::Type, m_rules.settleRestartType);
}

void VoucherForm::detailsShown(const TextRows& lines)
{
    setLines(lines);
    show(key());
}

void VoucherForm::toCancel(const CancelView& view)
{
    show(key());
    if (view.lines)
        setLines(view.lines);
    // With no total stored, the sales rules keep the text on view and the purchase rules empty it.
    if (view.total)
        setText(F::Total, *view.total);
    else if (!m_rules.cancelKeepsTotalWithoutHeader)
        empty({F::Total});
}

void VoucherForm::cancelled()
{
    if (m_rules.cancelClearsLines)
        setLines(std::nullopt);
    empty(m_rules.cancelEmpties);
    enable(m_rules.cancelDisables, false);
    // Print ends here even where the rules leave the cancelled lines on view.
    show(std::nullopt);
}

bool VoucherForm::recalled(const RecalledVoucher& recalled)
{
    // Read before any signal goes out, so the voucher shown is the one the fields named on entry.
    const VoucherKey recalledKey = key();
    for (const TotalField& total : kTotalFields) {
        if (total.discount && !m_rules.book.hasDiscount)
            continue;
        // Without a header each total is emptied, so none from the voucher before remains; lines
        // alone still count as found.
        setText(total.field, recalled.totals ? recalled.totals->value(QLatin1String(total.column)) : QString());
    }
    if (!recalled.lines && !recalled.totals) {
        // No earlier voucher's lines may stay on view, or be printed, under this number.
        showNoVoucher();
        return false;
    }
    if (recalled.lines)
        setLines(recalled.lines);
    // Another counter's voucher is shown, but nothing here may change it.
    enable({A::EndInventory, A::Cancel}, !recalled.openElsewhere);
    show(recalledKey);
    return true;
}

void VoucherForm::changedElsewhere(bool gone)
{
    if (gone)
        showNoVoucher();
}

void VoucherForm::showNoVoucher()
{
    setLines(std::nullopt);
    empty({F::Total});
    emptyDiscount();
    enable({A::EndInventory, A::Cancel}, false);
    show(std::nullopt);
}

void VoucherForm::takeVoucher(const QString& number, const QString& type)
{
    setText(F::Number, number);
    setText(F::Type, type);
}

void VoucherForm::empty(const QList<VoucherField>& fields)
{
    for (const VoucherField field : fields)
        setText(field, {});
}

void VoucherForm::emptyDiscount()
{
    // The percentage stays, to be applied to the next invoice; its figures were the last one's.
    if (m_rules.book.hasDiscount)
        empty({F::DiscountAmount, F::GrandTotal});
}

void VoucherForm::enable(const QList<VoucherAction>& actions, bool enabled)
{
    for (const VoucherAction action : actions) {
        if (enabled)
            m_enabled.insert(action);
        else
            m_enabled.remove(action);
    }
    // Emitted once for the whole list, after the set is complete, and even when nothing in it
    // changed.
    Q_EMIT enabledChanged();
}

void VoucherForm::setPicked(std::optional<PickedProduct> picked)
{
    m_picked = std::move(picked);
    Q_EMIT pickedChanged();
}

void VoucherForm::setLines(std::optional<TextRows> lines)
{
    m_lines = std::move(lines);
    Q_EMIT linesChanged();
}

void VoucherForm::show(std::optional<VoucherKey> key)
{
    m_shown = std::move(key);
    // The shown key decides whether Print is enabled, so a change of it is announced as a change
    // of the actions.
    Q_EMIT enabledChanged();
}

} // namespace zelvor
