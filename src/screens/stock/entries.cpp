#include "screens/stock/entries.h"

namespace zelvor {

std::vector<ScreenEntry> stockScreens()
{
    return {
        placeholderScreen(QStringLiteral("Form13"), QStringLiteral("Stock")),
    };
}

} // namespace zelvor
