#pragma once

#include "presentation/voucherrules.h"
#include "shop/vouchers/posting.h"
#include "shop/vouchers/voucherkey.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <optional>

namespace zelvor {

class DateFormat;
struct CancelView;
struct PartyVoucher;
struct Product;
struct RecalledVoucher;

// How a party was picked from the party list.
enum class PickKind { Click, Enter };

// The product a pick or an item code found: its key in the product master.
struct PickedProduct {
    QString cmpid;
    QString psrno;
};

// A keyed "C/D": whether a voucher starts with it, and, when not, whether "Enter C/D only" is
// still to be said (its change said it already).
struct TypeAnswer {
    bool starts = false;
    bool warn = false;
};

// The Sales or the Purchase screen's voucher as the clerk keys it: the header, the product
// picked, the line being keyed, the voucher's lines and totals, and what may be done to it. The
// screen shows it and feeds it what is typed; the shop's actions take their input from it and
// hand their answers back to it.
class VoucherForm : public QObject {
    Q_OBJECT
public:
    explicit VoucherForm(const VoucherRules& rules, QObject* parent = nullptr);

    const VoucherRules& rules() const { return m_rules; }

    QString text(VoucherField field) const { return m_texts.value(field); }
    // A text typed, or set; a changed quantity or rate works the amount out again.
    void setText(VoucherField field, const QString& text);
    // A name typed over the picked product's is no longer that product.
    void typeProductName(const QString& text);
    const std::optional<PickedProduct>& picked() const { return m_picked; }
    // The voucher's lines on view; none when nothing is shown.
    const std::optional<TextRows>& lines() const { return m_lines; }
    bool enabled(VoucherAction action) const;
    // The stored voucher on view, which Print prints.
    const std::optional<VoucherKey>& shown() const { return m_shown; }

    // The voucher the number and "C/D" name, and the line an Add posts (its figures read here,
    // InputError naming the field that is no figure).
    VoucherKey key() const;
    LineFields lineFields(const DateFormat& dates) const;

    // The screen became the active one.
    void activate(const QString& today);
    // "C/D" changed: whether "Enter C/D only" is to be said.
    bool typeNeedsWarning();
    // "C/D" keyed: a small letter becomes a capital; a voucher starts only with C or D.
    TypeAnswer keyType();
    // A new voucher of the type keyed: its fields emptied, then the number proposed for it.
    void startVoucher();
    void proposeNumber(const QString& number);
    // A product found by its name (a pick) or by its item code.
    void pickProduct(const Product& product);
    void findByCode(const Product& product);
    void posted(const PostResult& posted);
    void partyVoucherFound(const PartyVoucher& found, PickKind kind);
    void discountApplied(const DiscountResult& result);
    void settled();
    void detailsShown(const TextRows& lines);
    // The voucher loaded to be cancelled, before the question; then cancelled.
    void toCancel(const CancelView& view);
    void cancelled();
    // Returns whether anything is stored under the key.
    bool recalled(const RecalledVoucher& recalled);
    // Another counter changed the voucher meanwhile: when it is gone, nothing of it stays on view
    // (else the screen recalls it as it is stored now).
    void changedElsewhere(bool gone);
    void showNoVoucher();
    // A register hands a voucher over: its number, then its type.
    void takeVoucher(const QString& number, const QString& type);

Q_SIGNALS:
    void textChanged(VoucherField field);
    void pickedChanged();
    void linesChanged();
    void enabledChanged();

private:
    void empty(const QList<VoucherField>& fields);
    void emptyDiscount();
    void enable(const QList<VoucherAction>& actions, bool enabled);
    void setPicked(std::optional<PickedProduct> picked);
    void setLines(std::optional<TextRows> lines);
    void show(std::optional<VoucherKey> key);

    const VoucherRules& m_rules;
    QHash<VoucherField, QString> m_texts;
    std::optional<PickedProduct> m_picked;
    std::optional<TextRows> m_lines;
    QSet<VoucherAction> m_enabled;
    std::optional<VoucherKey> m_shown;
    // The number proposed at "C/D" while no line of that voucher is stored yet: the first Add
    // claims it, or the next free one when another counter took it.
    QString m_proposedNumber;
    // "Enter C/D only" was said by the last change of "C/D".
    bool m_typeTold = false;
};

} // namespace zelvor
