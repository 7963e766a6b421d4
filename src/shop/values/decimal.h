#pragma once

#include "store/units.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

namespace zelvor {

// A figure of the shop, money or quantity: a signed 64-bit count of ten-thousandths. Sums are
// exact; a product is rounded once, half away from zero, to the fourth decimal. Four decimals
// hold a paisa with room for rates and quantities finer than it (0.125 kg, a rate of 0.0625).
class Decimal {
public:
    static constexpr int kPlaces = zelvor::kDecimalPlaces;
    static constexpr qint64 kUnitsPerOne = zelvor::kUnitsPerOne;
    static constexpr qint64 kLimitUnits = zelvor::kLimitUnits;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(qint64 units) { return Decimal(units); }
    static constexpr Decimal whole(qint64 number) { return Decimal(number * kUnitsPerOne); }

    constexpr qint64 units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }

    // The shortest form: no trailing zeros, no point for a whole figure ("12.5", "25", "-0.3").
    QString text() const;

    friend constexpr bool operator==(Decimal, Decimal) = default;
    friend constexpr auto operator<=>(Decimal, Decimal) = default;

private:
    constexpr explicit Decimal(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// Why a text is not a figure of the type.
enum class DecimalProblem { None, NotANumber, TooManyDecimals, TooLarge, TooSmall };

struct DecimalReading {
    Decimal value;
    DecimalProblem problem = DecimalProblem::None;
};

// The exact value of a decimal number's text (sign, digits, ".", digits, exponent), the whole text.
DecimalReading readDecimal(QStringView number);

// The forgiving reading: blanks, tabs and line feeds skipped, then the longest leading decimal
// number; 0 when there is none. "12kg" gives 12.
DecimalReading readLeadingDecimal(const QString& text);

// A field's figure, the forgiving way; InputError when the leading number has more decimals than
// the type keeps ("Rate has too many decimals") or is too large or too small for it.
Decimal requireLeadingDecimal(const QString& text, const QString& field);
// A field's figure, strictly: the whole text (outer blanks aside) one number; InputError
// "<field> must be a number" otherwise, and as requireLeadingDecimal for the rest.
Decimal requireDecimal(const QString& text, const QString& field);

// Checked arithmetic: a result outside the type's range throws tooLarge(field).
Decimal sum(Decimal a, Decimal b, const QString& field);
Decimal difference(Decimal a, Decimal b, const QString& field);
// a times b, rounded to the type's precision (half away from zero).
Decimal product(Decimal a, Decimal b, const QString& field);
// The same product, none when it is outside the type's range.
std::optional<Decimal> productInRange(Decimal a, Decimal b);
// percent of a: a times percent divided by 100, rounded once.
Decimal percentOf(Decimal a, Decimal percent, const QString& field);
Decimal absolute(Decimal a);
Decimal negated(Decimal a);

// A stored number column's value read back, rounded to the type's precision on the decimal it
// shows (so a stored 0.30000000000000004 is 0.3); none for a value that is null, not a number, or
// beyond the type's range.
std::optional<Decimal> storedDecimal(double value);
std::optional<Decimal> storedDecimal(const QVariant& value);
// What a number column is given for the figure. A figure that a stored double cannot give back
// exactly (more than 15 digits in all) throws tooLarge(field).
double storedValue(Decimal value, const QString& field);
// A sum of stored units (whole ten-thousandths, unitsSum) as a figure; a null sum (no rows) is 0.
Decimal fromUnitsSum(const QVariant& units);

} // namespace zelvor
