#pragma once

class QWidget;

namespace zelvor {

// Every character typed on the screen becomes its capital before any control sees it.
// Call once the screen's controls exist.
void upperCaseTyping(QWidget* screen);

} // namespace zelvor
