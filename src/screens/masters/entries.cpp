#include "screens/masters/entries.h"

namespace zelvor {

std::vector<ScreenEntry> masterScreens()
{
    return {
        placeholderScreen(QStringLiteral("Form14"), QStringLiteral("Product Master")),
        placeholderScreen(QStringLiteral("Form15"), QStringLiteral("Suppliermaster")),
        placeholderScreen(QStringLiteral("Form17"), QStringLiteral("Company Master")),
    };
}

} // namespace zelvor
