#pragma once

#include "presentation/voucherform.h"
#include "screens/common/controls.h"
#include "screens/common/screen.h"

#include <functional>

namespace zelvor {

struct AppContext;
class SuggestionList;
struct VoucherVariant;

// The Sales and the Purchase screen: one screen, told apart by its variant. Its voucher is kept
// in its form; the screen shows the form and feeds it what is typed and what the shop answers.
class VoucherScreen : public Screen, public VoucherTaker {
    Q_OBJECT
public:
    VoucherScreen(AppContext& context, const VoucherVariant& variant);

    // The number first, then "C/D", whose check runs on the change; the user recalls it with Enter.
    void takeVoucher(const QString& number, const QString& type) override;

protected:
    void onActivated() override;

private:
    void bindForm();
    void showText(VoucherField field) const;
    void showLines() const;
    void showEnabled() const;
    void showPicked() const;
    void connectHeader();
    void connectLineFields();
    void connectVoucherActions();
    void setTabOrder();

    // Header and line fields.
    void checkType();
    void startVoucher();
    void productPicked();
    void lookUpItemCode();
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

    void widenLoadedLines() const;
    // Runs a change; one refused because another counter changed the voucher since it was shown
    // leaves the screen showing the voucher as stored. Returns whether the change ran to its end.
    bool changeGuarded(const std::function<void()>& change);

    AppContext& m_context;
    const VoucherVariant& m_variant;
    Controls m_controls;
    VoucherForm m_form;
    SuggestionList* m_parties = nullptr;
    SuggestionList* m_products = nullptr;
};

} // namespace zelvor
