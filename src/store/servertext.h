#pragma once

#include <QByteArray>
#include <QVariant>

namespace zelvor {

// A value (not NULL) as the server reads it in text form: a double in the shortest text that
// reads back as the same double, a date in ISO form, text as UTF-8.
QByteArray serverText(const QVariant& value);
// A double in that text, appended to text.
void appendDoubleText(QByteArray& text, double value);

} // namespace zelvor
