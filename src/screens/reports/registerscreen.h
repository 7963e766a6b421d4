#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

#include <optional>

namespace zelvor {

struct RegisterSheet;
struct RegisterVariant;
class SuggestionList;

// A date-wise or party-wise register: the vouchers of a period (of one party), their total,
// the printout, and the click that hands a voucher over to its voucher screen.
class RegisterScreen : public Screen {
    Q_OBJECT
public:
    RegisterScreen(AppContext& context, const RegisterVariant& variant);

protected:
    void onActivated() override;

private:
    void setUpPartyList();
    void pickParty();
    void listVouchers();
    void printRegister();
    void previewRegister();
    void handOverClickedCell();
    RegisterSheet sheet() const;
    // The sheet, when the grid could read every voucher into it.
    std::optional<RegisterSheet> wholeSheet() const;

    AppContext& m_context;
    const RegisterVariant& m_variant;
    Controls m_controls;
    SuggestionList* m_parties = nullptr;
};

} // namespace zelvor
