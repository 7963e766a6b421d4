#pragma once

#include <QIcon>

namespace zelvor {

// The program's icon, built into the program so that no image plugin is needed to show it.
QIcon programIcon();

} // namespace zelvor
