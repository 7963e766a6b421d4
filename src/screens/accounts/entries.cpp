#include "screens/accounts/entries.h"

namespace zelvor {

std::vector<ScreenEntry> accountScreens()
{
    return {
        placeholderScreen(QStringLiteral("Form1"), QStringLiteral("Receipt")),
        placeholderScreen(QStringLiteral("Form3"), QStringLiteral("Ledger")),
    };
}

} // namespace zelvor
