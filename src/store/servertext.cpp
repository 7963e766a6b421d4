/*
 * Turns values into the text a server statement takes them in, choosing the form by the type the
 * QVariant holds; doubles and floats share one routine.
 */
#include "store/servertext.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>

namespace zelvor {

void appendDoubleText(QByteArray& text, double value)
{
    if (std::isnan(value)) {
        text += "NaN";
        return;
    }
    if (std::isinf(value)) {
        text += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // The shortest digits that read back as the same double.
    char digits[32];
    // The longest result, such as -1.7976931348623157e+308, has 24 characters, so 32 always hold
    // it; no terminator is written, hence the length from written.ptr.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, written.ptr - digits);
}

QByteArray serverText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "true" : "false";
    case QMetaType::Double:
    case QMetaType::Float:
    {
        QByteArray text;
        // A float is widened first, so 0.1f comes out as 0.10000000149011612.
        appendDoubleText(text, value.toDouble());
        return text;
    }
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODateWithMs).toLatin1();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs).toLatin1();
    case QMetaType::QByteArray:
        // Bytes 01 ff become \x01ff.
        return "\\x" + value.toByteArray().toHex();
    default:
        return value.toString().toUtf8();
    }
}

} // namespace zelvor
