/*
 * Tests null first, since toString() would make it empty text.
 */
#include "shop/masteraction.h"

namespace zelvor {

QString fieldText(const QVariant& value, const QString& ifNull)
{
    return value.isNull() ? ifNull : value.toString();
}

} // namespace zelvor
