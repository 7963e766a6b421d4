/*
 * Offers the account screens by form name and title, each with a function that makes the screen
 * without a parent, leaving ownership to the caller.
 */
#include "screens/accounts/entries.h"

#include "screens/accounts/ledgerscreen.h"
#include "screens/accounts/receiptscreen.h"
#include "screens/common/forms.h"

namespace zelvor {

std::vector<ScreenEntry> accountScreens()
{
    return {
        {kReceiptForm, QStringLiteral("Receipt"), [](AppContext& context) { return new ReceiptScreen(context); }},
        {kLedgerForm, QStringLiteral("Ledger"), [](AppContext& context) { return new LedgerScreen(context); }},
    };
}

} // namespace zelvor
