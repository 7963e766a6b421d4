/*
 * Turns query results into text for a report's grid and total box.
 */
#include "screens/reports/listing.h"

#include "screens/common/grid.h"
#include "screens/common/numbers.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zelvor {

QStringList columnNames(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c);
    return names;
}

// Reads the row the query stands on, so next() must have succeeded first. The caller's column
// count must not exceed the query's.
QStringList rowTexts(const QSqlQuery& query, int columns)
{
    QStringList cells;
    cells.reserve(columns);
    for (int c = 0; c < columns; ++c)
        cells << gridText(query.value(c));
    return cells;
}

QString totalText(std::optional<double> sum)
{
    return sum ? numberText(*sum) : QStringLiteral("0");
}

} // namespace zelvor
