#pragma once

#include <QString>

namespace zelvor {

// Exactly n characters: the first n of text, followed by spaces.
QString PadRight(const QString& text, int n);
// Exactly n characters: the first n of text, preceded by spaces.
QString PadLeft(const QString& text, int n);

} // namespace zelvor
