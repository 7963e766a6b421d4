#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

#include <functional>
#include "shop/vouchers/voucherkey.h"

#include <optional>

namespace zelvor {

struct AppContext;
struct LineFields;
struct TextRows;
class SuggestionList;
class TextBox;
struct VoucherVariant;

// How a party was picked from the party list: a click leaves the focus where it is.
enum class PickKind { Click, Enter };

// The Sales and the Purchase screen: one screen, told apart by its variant.
class VoucherScreen : public Screen, public VoucherTaker {
    Q_OBJECT
public:
    VoucherScreen(AppContext& context, const VoucherVariant& variant);

    // The number first, then "C/D", whose check runs on the change; the user recalls it with Enter.
    void takeVoucher(const QString& number, const QString& type) override;

protected:
    void onActivated() override;

private:
    void connectHeader();
    void connectLineFields();
    void connectVoucherActions();
    void setTabOrder();

    // Header and line fields.
    void checkType();
    void startVoucher();
    void productPicked();
    void lookUpItemCode();
    void computeAmount();
    void fillProductList();

    // Actions on the voucher.
    void addLine();
    void pickParty(PickKind kind);
    void applyDiscount();
    void settle();
    void showDetails();
    void cancel();
    void recall();
    void print();
    void previewBill();
    void printShown(bool preview);

    VoucherKey voucherKey() const;
    void showLines(const TextRows& rows) const;
    void widenLoadedLines() const;
    LineFields lineFields() const;
    void emptyDiscount() const;
    void showNoVoucher();
    // Runs a change; one refused because another counter changed the voucher since it was shown
    // leaves the screen showing the voucher as stored. Returns whether the change ran to its end.
    bool changeGuarded(const std::function<void()>& change);
    // The stored voucher now on view, which Print prints; none disables Print.
    void showStored(std::optional<VoucherKey> key);

    AppContext& m_context;
    const VoucherVariant& m_variant;
    Controls m_controls;
    SuggestionList* m_parties = nullptr;
    SuggestionList* m_products = nullptr;
    // The number proposed at "C/D" while no line of that voucher is stored yet: the first Add
    // claims it, or the next free one when another counter took it.
    QString m_proposedNumber;
    // The stored voucher whose lines the screen shows, as it was loaded: printing reads it back
    // from the store by this key, whatever the boxes hold meanwhile.
    std::optional<VoucherKey> m_shown;
    // "Enter C/D only" was shown by the last change of "C/D".
    bool m_typeTold = false;
};

} // namespace zelvor
