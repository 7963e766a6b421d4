/*
 * Fits text into fixed-width columns by cutting and filling with spaces, and lets numbers overflow
 * instead of losing digits.
 */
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

namespace {

bool isNumber(const QString& text)
{
    bool ok = false;
    // Text with grouping commas, such as "1,234", does not parse, so it is cut like a word.
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

QString PadRightNumber(const QString& text, int n)
{
    return isNumber(text) ? text.leftJustified(n, QLatin1Char(' ')) : PadRight(text, n);
}

QString PadLeftNumber(const QString& text, int n)
{
    return isNumber(text) ? text.rightJustified(n, QLatin1Char(' ')) : PadLeft(text, n);
}

} // namespace zelvor
