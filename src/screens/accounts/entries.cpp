#include "screens/accounts/entries.h"

#include "screens/accounts/ledgerscreen.h"
#include "screens/accounts/receiptscreen.h"

namespace zelvor {

std::vector<ScreenEntry> accountScreens()
{
    return {
        {QStringLiteral("Form1"), QStringLiteral("Receipt"), [](AppContext& context) { return new ReceiptScreen(context); }},
        {QStringLiteral("Form3"), QStringLiteral("Ledger"), [](AppContext& context) { return new LedgerScreen(context); }},
    };
}

} // namespace zelvor
