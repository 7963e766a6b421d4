/*
 * Formats a sum only when there is one.
 */
#include "shop/listing.h"

#include "shop/numbers.h"


namespace zelvor {

QString totalText(std::optional<double> sum)
{
    return sum ? numberText(*sum) : QStringLiteral("0");
}

} // namespace zelvor
