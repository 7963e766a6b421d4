#include "print/pad.h"

namespace zelvor {

QString PadRight(const QString& text, int n)
{
    return text.left(n).leftJustified(n, QLatin1Char(' '));
}

QString PadLeft(const QString& text, int n)
{
    return text.left(n).rightJustified(n, QLatin1Char(' '));
}

} // namespace zelvor
