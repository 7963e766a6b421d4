#pragma once

#include <QWidget>
#include <functional>

namespace zelvor {

// The key that opens the print preview on what a screen would print (Ctrl+P), while the focus
// is anywhere on that screen.
void onPreviewKey(QWidget* screen, std::function<void()> preview);

} // namespace zelvor
