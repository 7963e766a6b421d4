#pragma once

#include <QString>

namespace zelvor {

// Exactly n characters: the first n of text, followed by spaces.
QString PadRight(const QString& text, int n);
// Exactly n characters: the first n of text, preceded by spaces.
QString PadLeft(const QString& text, int n);

// As PadRight and PadLeft, except that a number is never cut: one wider than n is given whole,
// and the line it stands in grows by what it needs.
QString PadRightNumber(const QString& text, int n);
QString PadLeftNumber(const QString& text, int n);

} // namespace zelvor
