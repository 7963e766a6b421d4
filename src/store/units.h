#pragma once

#include <QString>
#include <QtGlobal>

namespace zelvor {

// The shop keeps its figures as whole ten-thousandths. Number columns hold them as doubles; a sum
// in a statement adds the whole units up, which both engines do exactly.
constexpr qint64 kUnitsPerOne = 10000;
constexpr int kDecimalPlaces = 4;
// Figures stay below 10^14 in size: any two of them add up without overflow.
constexpr qint64 kLimitUnits = 1000000000000000000; // 10^14 * 10^4

// A number column's value as a whole count of units (null stays null).
QString unitsOf(const QString& column);
// The sum of a number column in whole units, a whole number on both engines (null without rows).
QString unitsSum(const QString& column);
// The same sum over all the rows a statement returns, beside each row: rows and their total in one read.
QString unitsSumOverRows(const QString& column);
// Whether a number column's value lies within the figures' range (null does not).
QString withinRange(const QString& column);

// A count of units as its figure's shortest text: no trailing zeros, no point for a whole figure
// ("12.5", "25", "-0.3").
QString unitsText(qint64 units);

} // namespace zelvor
