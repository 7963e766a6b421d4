/*
 * Finds decimal numbers in text and turns them into finite values. leadingNumberLength holds the
 * one grammar: the forgiving reading packs out blanks and converts the prefix it measures, while
 * the strict reading trims and needs that prefix to span the whole text. Both convert through
 * finiteValue; whole numbers try a digits-only path first and fall back to the strict reading.
 */
#include "shop/values/numbers.h"

#include "core/errors.h"

#include <cmath>

namespace zelvor {

namespace {

bool isSkipped(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int skipDigits(QStringView s, int i)
{
    while (i < s.size() && isDigit(s.at(i)))
        ++i;
    return i;
}

} // namespace

// Digits are needed on at least one side of the point: "5." and ".5" both measure 2, while "-",
// "." and "e5" measure 0.
int leadingNumberLength(QStringView s)
{
    int i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    const int intStart = i;
    i = skipDigits(s, i);
    int mantissaDigits = i - intStart;
    if (i < s.size() && s.at(i) == QLatin1Char('.')) {
        const int fracStart = i + 1;
        const int fracEnd = skipDigits(s, fracStart);
        mantissaDigits += fracEnd - fracStart;
        i = fracEnd;
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            ++j;
        const int expEnd = skipDigits(s, j);
        // An exponent counts only when digits follow it, so "12e5" measures 4 but "12em" stops at
        // 2 and still reads as 12.
        if (expEnd > j)
            i = expEnd;
    }
    return i;
}

// Blanks inside the text go too, so the forgiving reading takes "1 200" as 1200.
QString withoutSkippedBlanks(const QString& text)
{
    QString packed;
    packed.reserve(text.size());
    for (QChar c : text) {
        if (!isSkipped(c))
            packed += c;
    }
    return packed;
}

namespace {

std::optional<double> finiteValue(const QString& number)
{
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

double leadingNumber(const QString& text)
{
    const QString packed = withoutSkippedBlanks(text);
    const int length = leadingNumberLength(packed);
    if (length == 0)
        return 0;
    return finiteValue(packed.left(length)).value_or(0);
}

std::optional<double> strictNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || leadingNumberLength(trimmed) != trimmed.size())
        return std::nullopt;
    return finiteValue(trimmed);
}

double requireNumber(const QString& text, const QString& field)
{
    const std::optional<double> value = strictNumber(text);
    if (!value)
        throw InputError(QStringLiteral("%1 must be a number").arg(field));
    return *value;
}

namespace {

// Up to 15 digits and nothing else, as most serial numbers are: read without a double.
std::optional<qint64> plainDigits(const QString& text)
{
    // Fifteen digits stay far below the qint64 limit, so the loop cannot overflow. Leading zeros
    // drop out: "007" gives 7.
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

qint64 requireWholeNumber(const QString& text, const QString& field)
{
    // Signs, outer blanks, points and exponents miss this path and go through the double: "12.0"
    // gives 12, "1e3" gives 1000, and "12.5" is refused.
    if (const std::optional<qint64> digits = plainDigits(text))
        return *digits;
    // Beyond this a double no longer holds every whole number exactly.
    constexpr double kLargestExactWhole = 9007199254740992.0;
    const double value = requireNumber(text, field);
    if (std::trunc(value) != value || std::fabs(value) > kLargestExactWhole)
        throw InputError(QStringLiteral("%1 must be a whole number").arg(field));
    return qint64(value);
}

QString numberText(double value)
{
    // Negative zero equals 0 as well, so it is written "0" and not "-0".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

} // namespace zelvor
