/*
 * Turns query results into texts for display. readRows takes the headers once, then steps through
 * the query, and each row's cells pass through cellText; fieldText stands apart and keeps the
 * stored text without reshaping figures.
 */
#include "shop/values/textrows.h"

#include "shop/values/decimal.h"
#include "shop/values/numbers.h"
#include "store/store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace zelvor {

QString cellText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Only doubles are reshaped: a stored 0.30000000000000004 shows as 0.3, while integers and
    // texts keep their own form.
    if (value.typeId() == QMetaType::Double) {
        // A figure beyond the shop's range (an old row) is still shown, in the general form.
        const std::optional<Decimal> figure = storedDecimal(value.toDouble());
        return figure ? figure->text() : numberText(value.toDouble());
    }
    return value.toString();
}

QString fieldText(const QVariant& value, const QString& ifNull)
{
    return value.isNull() ? ifNull : value.toString();
}

QStringList columnNames(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    QStringList headers;
    headers.reserve(record.count());
    for (int c = 0; c < record.count(); ++c)
        headers << columnLabel(query, c);
    return headers;
}

QStringList rowTexts(const QSqlQuery& query, int columns)
{
    if (columns < 0)
        columns = query.record().count();
    QStringList values;
    values.reserve(columns);
    for (int c = 0; c < columns; ++c)
        values << cellText(query.value(c));
    return values;
}

TextRows readRows(QSqlQuery& query)
{
    TextRows result;
    result.headers = columnNames(query);
    const int columns = int(result.headers.size());
    // The query must stand before its first row, as rows already stepped over are not read again.
    // No rows leaves the headers with an empty list.
    while (query.next())
        result.rows << rowTexts(query, columns);
    return result;
}

} // namespace zelvor
