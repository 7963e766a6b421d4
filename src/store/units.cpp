#include "store/units.h"

namespace zelvor {

QString unitsOf(const QString& column)
{
    return QStringLiteral("cast(round(%1 * %2) as bigint)").arg(column).arg(kUnitsPerOne);
}

QString unitsSum(const QString& column)
{
    // Summed as bigint; the server's sum of those is a numeric, brought back to a whole number.
    return QStringLiteral("cast(sum(%1) as bigint)").arg(unitsOf(column));
}

} // namespace zelvor
