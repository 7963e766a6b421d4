#pragma once

#include <QString>
#include <QtGlobal>

namespace zelvor {

// The shop keeps its figures as whole ten-thousandths. Number columns hold them as doubles; a sum
// in a statement adds the whole units up, which both engines do exactly.
constexpr qint64 kUnitsPerOne = 10000;

// A number column's value as a whole count of units (null stays null).
QString unitsOf(const QString& column);
// The sum of a number column in whole units, a whole number on both engines (null without rows).
QString unitsSum(const QString& column);

} // namespace zelvor
