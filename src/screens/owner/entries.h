#pragma once

#include "modules/modules.h"
#include "screens/common/screen.h"

#include <vector>

namespace zelvor {

// The owner's screens: the day close, the sales chart and the low stock list. The sales chart's
// drawing is loaded from the charts module, looked for in moduleFolders, when it is first opened.
std::vector<ScreenEntry> ownerScreens(const QStringList& chartFolders = moduleFolders());

} // namespace zelvor
