#include "screens/vouchers/entries.h"

namespace zelvor {

std::vector<ScreenEntry> voucherScreens()
{
    return {
        placeholderScreen(QStringLiteral("Form11"), QStringLiteral("Sales")),
        placeholderScreen(QStringLiteral("Form12"), QStringLiteral("Purchase")),
    };
}

} // namespace zelvor
