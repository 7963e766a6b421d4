/*
 * Declares the list of report screens that can be opened.
 */
#pragma once

#include "screens/common/screen.h"

#include <vector>

namespace zelvor {

std::vector<ScreenEntry> reportScreens();

} // namespace zelvor
