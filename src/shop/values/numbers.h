#pragma once

#include <QString>
#include <optional>

namespace zelvor {

// The text with the blanks, tabs and line feeds the forgiving reading skips taken out.
QString withoutSkippedBlanks(const QString& text);
// Length of the longest leading decimal number of s (sign, digits, ".", digits, exponent); 0 for none.
int leadingNumberLength(QStringView s);

// The forgiving reading of a field: blanks, tabs and line feeds skipped, then the longest
// leading decimal number; 0 when there is none (or it is out of range). "12kg" gives 12.
double leadingNumber(const QString& text);

// The strict reading: the whole text (outer blanks aside) must be one finite decimal number.
std::optional<double> strictNumber(const QString& text);

// A field's number for a number column; throws InputError "<field> must be a number" otherwise.
double requireNumber(const QString& text, const QString& field);

// A field's whole number for an INTEGER column; throws InputError "<field> must be a number"
// or "<field> must be a whole number" otherwise.
qint64 requireWholeNumber(const QString& text, const QString& field);

// Shortest general form, "." as separator, up to 15 significant digits: 12, 12.5, 1e+20.
QString numberText(double value);

} // namespace zelvor
