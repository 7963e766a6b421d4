#pragma once

#include <QString>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

namespace zelvor {

// Shows the main window where it was when the last run closed (kept in the settings file), or
// maximized on the first run; and keeps its size and place there each time it closes.
void showAtLastPlace(QMainWindow& window, const QString& settingsPath);

// Moves a screen's child window so that all of it lies inside the area where it fits; a larger one
// starts at the area's top left, and the area scrolls to the rest.
void placeInside(QMdiArea& area, QMdiSubWindow& subWindow);

} // namespace zelvor
