#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

namespace zelvor {

struct AppContext;
struct BillSource;
struct LineFields;
enum class PickKind;
struct TextRows;
class VoucherKey;
class SuggestionList;
class TextBox;
struct VoucherVariant;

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
    BillSource billSource() const;

    VoucherKey voucherKey() const;
    void showLines(const TextRows& rows) const;
    void widenLoadedLines() const;
    LineFields lineFields() const;
    void emptyDiscount() const;
    void showNoVoucher();

    AppContext& m_context;
    const VoucherVariant& m_variant;
    Controls m_controls;
    SuggestionList* m_parties = nullptr;
    SuggestionList* m_products = nullptr;
    // The number proposed at "C/D" while no line of that voucher is stored yet: the first Add
    // claims it, or the next free one when another counter took it.
    QString m_proposedNumber;
};

} // namespace zelvor
