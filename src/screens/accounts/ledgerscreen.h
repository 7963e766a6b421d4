#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"

namespace zelvor {

class SuggestionList;

// The Ledger screen: the ledger rows of one account between two dates.
class LedgerScreen : public Screen {
    Q_OBJECT
public:
    explicit LedgerScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void onActivated() override;

private:
    void showLedger();

    AppContext& m_context;
    Controls m_controls;
    SuggestionList* m_accounts = nullptr;
};

} // namespace zelvor
