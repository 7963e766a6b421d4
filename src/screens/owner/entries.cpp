#include "screens/owner/entries.h"

#include "screens/common/forms.h"
#include "screens/owner/dayclosescreen.h"

namespace zelvor {

std::vector<ScreenEntry> ownerScreens()
{
    return {
        {kDayCloseForm, QStringLiteral("Day Close"), [](AppContext& context) { return new DayCloseScreen(context); }},
    };
}

} // namespace zelvor
