#pragma once

class QMdiArea;
class QMenu;
class QMenuBar;

namespace zelvor {

// Adds the Window menu: Cascade, Tile, Next and Previous arrange and walk the open screens, and
// below them every open screen is listed, the active one checked; choosing one makes it active.
QMenu* addWindowMenu(QMenuBar& bar, QMdiArea& area);

} // namespace zelvor
