/*
 * Converts a statement's sum of units into a total box's text.
 */
#include "shop/lists/listing.h"



namespace zelvor {

QString totalText(const QVariant& units)
{
    return fromUnitsSum(units).text();
}

} // namespace zelvor
