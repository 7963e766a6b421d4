#pragma once

#include <QString>
#include <QVariant>

namespace zelvor {

// A stored column's text for a field, or ifNull when the column is null.
QString fieldText(const QVariant& value, const QString& ifNull = {});
} // namespace zelvor
