#pragma once

#include <QStringList>
#include <QVector>

class QSqlQuery;
class QVariant;

namespace zelvor {

// Rows as a grid or a listing shows them: the column names, then each row's cells as texts.
struct TextRows {
    QStringList headers;
    QVector<QStringList> rows;
};

// How a stored value is shown: nulls empty, figures in their shortest form, to four decimals.
QString cellText(const QVariant& value);
// How a stored value fills a master's field: its text as stored, or ifNull when it is null.
QString fieldText(const QVariant& value, const QString& ifNull = {});
// A query's column names, as a grid heads them.
QStringList columnNames(const QSqlQuery& query);
// The first `columns` values of the query's current row as texts; all of them when columns < 0.
QStringList rowTexts(const QSqlQuery& query, int columns = -1);
// Every row an executed query returns, headed by its column names.
TextRows readRows(QSqlQuery& query);

} // namespace zelvor
