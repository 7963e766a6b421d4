#include "screens/reports/entries.h"

namespace zelvor {

std::vector<ScreenEntry> reportScreens()
{
    return {
        placeholderScreen(QStringLiteral("Form2"), QStringLiteral("Sales-Day Book")),
        placeholderScreen(QStringLiteral("Form5"), QStringLiteral("Sales Datewise Report")),
        placeholderScreen(QStringLiteral("Form7"), QStringLiteral("Partywise Sales Report")),
        placeholderScreen(QStringLiteral("Form4"), QStringLiteral("Purchase Day Book")),
        placeholderScreen(QStringLiteral("Form6"), QStringLiteral("Purchase Datewise Report")),
        placeholderScreen(QStringLiteral("Form8"), QStringLiteral("Partywise Purchase Report")),
    };
}

} // namespace zelvor
