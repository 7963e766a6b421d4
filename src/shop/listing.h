#pragma once

#include <QStringList>
#include <QVector>
#include <optional>

namespace zelvor {

// What a report's grid and total box show.
struct Listing {
    QStringList headers;
    QVector<QStringList> rows;
    QString total;
};

// A total box's text: "0" when nothing was summed.
QString totalText(std::optional<double> sum);

} // namespace zelvor
