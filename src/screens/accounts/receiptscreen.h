#pragma once

#include "screens/common/controls.h"
#include "screens/common/screen.h"
#include "shop/accounts/receipts.h"

namespace zelvor {

class Grid;
class SuggestionList;
class TextBox;

// The Receipt screen: books money received into the ledger and lists an account's receipts.
class ReceiptScreen : public Screen {
    Q_OBJECT
public:
    explicit ReceiptScreen(AppContext& context, QWidget* parent = nullptr);

protected:
    void onActivated() override;

private:
    void connectAccountList();
    void connectNameList();
    void showAccountList(const ReceiptSource& source);
    void showList(const ReceiptList& list);
    void add();

    AppContext& m_context;
    Controls m_controls;
    SuggestionList* receiptPartyList(TextBox* box, Grid* list);

    SuggestionList* m_accounts = nullptr;
    SuggestionList* m_names = nullptr;
};

} // namespace zelvor
