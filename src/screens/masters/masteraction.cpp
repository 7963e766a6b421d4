#include "screens/masters/masteraction.h"

#include "screens/common/numbers.h"
#include "store/errors.h"

#include <cmath>

namespace zelvor {

namespace {

// Beyond this a double no longer holds every whole number exactly.
constexpr double kLargestExactWhole = 9007199254740992.0;

} // namespace

QString fieldText(const QVariant& value, const QString& ifNull)
{
    return value.isNull() ? ifNull : value.toString();
}

qint64 requireWholeNumber(const QString& text, const QString& field)
{
    const double value = requireNumber(text, field);
    if (std::trunc(value) != value || std::fabs(value) > kLargestExactWhole)
        throw InputError(QStringLiteral("%1 must be a whole number").arg(field));
    return qint64(value);
}

} // namespace zelvor
