#pragma once

#include "screens/common/screen.h"

#include <vector>

namespace zelvor {

// The owner's screens: the day close, the sales chart and the low stock list.
std::vector<ScreenEntry> ownerScreens();

} // namespace zelvor
