#pragma once

#include "screens/common/screen.h"

#include <vector>

namespace zelvor {

// The owner's screens, opened only for the owner (or with the owner's password).
std::vector<ScreenEntry> userScreens();

} // namespace zelvor
