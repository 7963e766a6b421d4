#pragma once

#include <QStringList>
#include <QVector>
#include <optional>

class QSqlQuery;

namespace zelvor {

// What a report's grid and total box show.
struct Listing {
    QStringList headers;
    QVector<QStringList> rows;
    QString total;
};

// The column names of a query and, for each row it returns, its cells as a grid shows them.
QStringList columnNames(const QSqlQuery& query);
QStringList rowTexts(const QSqlQuery& query, int columns);

// A total box's text: "0" when nothing was summed.
QString totalText(std::optional<double> sum);

} // namespace zelvor
