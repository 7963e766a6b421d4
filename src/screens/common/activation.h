#pragma once

class QDialog;
class QWidget;

namespace zelvor {

// On a display with no window manager (a till that runs only ZELVOR) nothing gives the activation
// back to the program's window when a window opened over it closes, and the keyboard's shortcuts
// (Alt+A, Ctrl+Q) work only in the active window.

// Runs dialog modally; once it closes, its parent's window is active again.
int execOver(QDialog& dialog);
// Makes window active again when no window of the program is.
void giveActivationBack(QWidget* window);

} // namespace zelvor
