/*
 * Builds SQL that counts amounts in whole units, kUnitsPerOne to one, and writes such a count back
 * as decimal text.
 */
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

QString unitsSumOverRows(const QString& column)
{
    return QStringLiteral("cast(sum(%1) over () as bigint)").arg(unitsOf(column));
}

QString withinRange(const QString& column)
{
    // The limit is divided down to match the unscaled column, and is itself out of range.
    return QStringLiteral("abs(%1) < %2").arg(column).arg(kLimitUnits / kUnitsPerOne);
}

QString unitsText(qint64 units)
{
    // Negated as unsigned: the lowest qint64 has no positive counterpart.
    const quint64 size = units < 0 ? 0 - quint64(units) : quint64(units);
    QString text = QString::number(size / quint64(kUnitsPerOne));
    if (const quint64 fraction = size % quint64(kUnitsPerOne)) {
        // Leading zeros count: with four places, 10500 units leave 500, padded to 0500 and trimmed
        // to 05, giving 1.05.
        QString decimals = QString::number(fraction).rightJustified(kDecimalPlaces, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return units < 0 ? QLatin1Char('-') + text : text;
}

} // namespace zelvor
