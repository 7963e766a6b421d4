#include "shop/values/decimal.h"

#include "shop/values/numbers.h"
#include "core/errors.h"

#include <QLocale>
#include <cmath>

namespace zelvor {

namespace {

// Wide enough for the product of any two figures' counts of units.
__extension__ typedef __int128 Wide;

// A decimal number's text as its significant digits and a power of ten: value = digits * 10^exponent.
// digits has no leading and no trailing zeros; empty for zero.
struct DecimalDigits {
    bool negative = false;
    QByteArray digits;
    qint64 exponent = 0;
};

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Exponents far beyond any figure are held at a bound, so that no count overflows.
constexpr qint64 kExponentBound = 1000000;

// Reads s, which leadingNumberLength found to be a whole number's text.
DecimalDigits splitDigits(QStringView s)
{
    DecimalDigits split;
    qsizetype i = 0;
    if (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))
        split.negative = s.at(i++) == QLatin1Char('-');
    qint64 fractionDigits = 0;
    bool inFraction = false;
    for (; i < s.size() && (isDigit(s.at(i)) || s.at(i) == QLatin1Char('.')); ++i) {
        if (s.at(i) == QLatin1Char('.')) {
            inFraction = true;
            continue;
        }
        if (!split.digits.isEmpty() || s.at(i) != QLatin1Char('0'))
            split.digits += char(s.at(i).unicode());
        if (inFraction)
            ++fractionDigits;
    }
    qint64 exponent = 0;
    if (i < s.size()) { // the exponent
        ++i;
        bool negativeExponent = false;
        if (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))
            negativeExponent = s.at(i++) == QLatin1Char('-');
        for (; i < s.size(); ++i)
            exponent = std::min(exponent * 10 + (s.at(i).unicode() - '0'), kExponentBound);
        if (negativeExponent)
            exponent = -exponent;
    }
    split.exponent = exponent - fractionDigits;
    while (split.digits.endsWith('0')) {
        split.digits.chop(1);
        ++split.exponent;
    }
    return split;
}

// The digits as a count of ten-thousandths; dropped digits beyond the fourth decimal round
// half away from zero when rounding, and are a problem otherwise.
DecimalReading unitsOf(const DecimalDigits& split, bool rounding)
{
    if (split.digits.isEmpty())
        return {};
    const qint64 unitsExponent = split.exponent + Decimal::kPlaces;
    const qint64 wholeDigits = split.digits.size() + unitsExponent; // digits of the count of units
    if (wholeDigits > 18)
        return {{}, DecimalProblem::TooLarge};
    QByteArray kept = split.digits;
    bool roundUp = false;
    if (unitsExponent < 0) {
        if (!rounding)
            return {{}, wholeDigits <= 0 ? DecimalProblem::TooSmall : DecimalProblem::TooManyDecimals};
        const qsizetype keep = std::max<qint64>(wholeDigits, 0);
        roundUp = keep < split.digits.size() && wholeDigits >= 0 && split.digits.at(keep) >= '5';
        kept = split.digits.left(keep);
    } else {
        kept += QByteArray(unitsExponent, '0');
    }
    qint64 units = kept.isEmpty() ? 0 : kept.toLongLong();
    if (roundUp)
        ++units;
    if (units >= Decimal::kLimitUnits)
        return {{}, DecimalProblem::TooLarge};
    return {Decimal::fromUnits(split.negative ? -units : units), DecimalProblem::None};
}

Decimal checked(const DecimalReading& reading, const QString& field)
{
    switch (reading.problem) {
    case DecimalProblem::None:
        return reading.value;
    case DecimalProblem::NotANumber:
        throw InputError(QStringLiteral("%1 must be a number").arg(field));
    case DecimalProblem::TooManyDecimals:
        throw InputError(QStringLiteral("%1 has too many decimals").arg(field));
    case DecimalProblem::TooSmall:
        throw InputError(QStringLiteral("%1 is too small").arg(field));
    case DecimalProblem::TooLarge:
        break;
    }
    throw tooLarge(field);
}

Decimal inRange(Wide units, const QString& field)
{
    if (units >= Decimal::kLimitUnits || units <= -Decimal::kLimitUnits)
        throw tooLarge(field);
    return Decimal::fromUnits(qint64(units));
}

// The one rounding of the shop: n / d to the nearest count of units, a half away from zero.
Wide roundedQuotient(Wide n, Wide d)
{
    Wide quotient = n / d;
    const Wide rest = n % d;
    if (2 * (rest < 0 ? -rest : rest) >= d)
        quotient += n < 0 ? -1 : 1;
    return quotient;
}

} // namespace

QString Decimal::text() const
{
    return unitsText(m_units);
}

DecimalReading readDecimal(QStringView number)
{
    if (number.isEmpty() || leadingNumberLength(number) != number.size())
        return {{}, DecimalProblem::NotANumber};
    return unitsOf(splitDigits(number), false);
}

DecimalReading readLeadingDecimal(const QString& text)
{
    const QString packed = withoutSkippedBlanks(text);
    const int length = leadingNumberLength(packed);
    if (length == 0)
        return {};
    return readDecimal(QStringView(packed).left(length));
}

Decimal requireLeadingDecimal(const QString& text, const QString& field)
{
    return checked(readLeadingDecimal(text), field);
}

Decimal requireDecimal(const QString& text, const QString& field)
{
    return checked(readDecimal(QStringView(text).trimmed()), field);
}

Decimal sum(Decimal a, Decimal b, const QString& field)
{
    return inRange(Wide(a.units()) + b.units(), field);
}

Decimal difference(Decimal a, Decimal b, const QString& field)
{
    return inRange(Wide(a.units()) - b.units(), field);
}

Decimal product(Decimal a, Decimal b, const QString& field)
{
    return inRange(roundedQuotient(Wide(a.units()) * b.units(), Decimal::kUnitsPerOne), field);
}

std::optional<Decimal> productInRange(Decimal a, Decimal b)
{
    const Wide units = roundedQuotient(Wide(a.units()) * b.units(), Decimal::kUnitsPerOne);
    if (units >= Decimal::kLimitUnits || units <= -Decimal::kLimitUnits)
        return std::nullopt;
    return Decimal::fromUnits(qint64(units));
}

Decimal percentOf(Decimal a, Decimal percent, const QString& field)
{
    return inRange(roundedQuotient(Wide(a.units()) * percent.units(), Wide(Decimal::kUnitsPerOne) * 100),
                   field);
}

Decimal absolute(Decimal a)
{
    return Decimal::fromUnits(a.units() < 0 ? -a.units() : a.units());
}

Decimal negated(Decimal a)
{
    return Decimal::fromUnits(-a.units());
}

std::optional<Decimal> storedDecimal(double value)
{
    // Below this a double's product with 10^4 lies within a quarter unit of the figure it holds.
    constexpr double kQuickBound = 1e11;
    if (!std::isfinite(value) || std::fabs(value) >= 1e14)
        return std::nullopt;
    const double scaled = value * double(Decimal::kUnitsPerOne);
    const double nearest = std::round(scaled);
    if (std::fabs(value) < kQuickBound && std::fabs(scaled - nearest) < 0.25)
        return Decimal::fromUnits(qint64(nearest));
    // Near a half unit, or wide: the decimal the double shows, rounded as the shop rounds.
    const QString shown = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const DecimalReading reading = unitsOf(splitDigits(shown), true);
    if (reading.problem != DecimalProblem::None)
        return std::nullopt;
    return reading.value;
}

std::optional<Decimal> storedDecimal(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return storedDecimal(value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt: {
        const qint64 whole = value.toLongLong();
        if (whole >= Decimal::kLimitUnits / Decimal::kUnitsPerOne || whole <= -Decimal::kLimitUnits / Decimal::kUnitsPerOne)
            return std::nullopt;
        return Decimal::whole(whole);
    }
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty() || leadingNumberLength(text) != text.size())
        return std::nullopt;
    const DecimalReading reading = unitsOf(splitDigits(text), true);
    if (reading.problem != DecimalProblem::None)
        return std::nullopt;
    return reading.value;
}

double storedValue(Decimal value, const QString& field)
{
    // Whole counts up to 2^53 convert exactly, and one division then gives the nearest double.
    constexpr qint64 kExactCount = qint64(1) << 53;
    const bool exactCount = value.units() < kExactCount && value.units() > -kExactCount;
    const double stored =
        exactCount ? double(value.units()) / double(Decimal::kUnitsPerOne) : value.text().toDouble();
    // Up to 15 digits in all a double gives every figure back; a wider one only some.
    constexpr qint64 kAlwaysExact = 1000000000000000; // 10^11 in units
    if ((value.units() >= kAlwaysExact || value.units() <= -kAlwaysExact) && storedDecimal(stored) != value)
        throw tooLarge(field);
    return stored;
}

Decimal fromUnitsSum(const QVariant& units)
{
    return Decimal::fromUnits(units.toLongLong());
}

} // namespace zelvor
