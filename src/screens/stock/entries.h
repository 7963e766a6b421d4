/*
 * Declares the list through which the stock screens are offered.
 */
#pragma once

#include "screens/common/screen.h"

#include <vector>

namespace zelvor {

std::vector<ScreenEntry> stockScreens();

} // namespace zelvor
