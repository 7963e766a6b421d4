#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelvor {

// What a master action leaves for its screen: the messages to show, in order, once it has committed.
struct ActionResult {
    QStringList messages;
};

// A stored column's text for a field, or ifNull when the column is null.
QString fieldText(const QVariant& value, const QString& ifNull = {});


} // namespace zelvor
