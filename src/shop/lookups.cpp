#include "shop/lookups.h"

namespace zelvor {

QVariantList typedPrefix(const QString& typed)
{
    return {typed + QLatin1Char('%')};
}

QVariantList typedOrCapitals(const QString& typed)
{
    return {typed + QLatin1Char('%'), typed.toUpper() + QLatin1Char('%')};
}

TypeAhead partyNames()
{
    return {QStringLiteral("select suppname from suppliermaster where suppname like ? or suppname like ? "
                           "order by suppname"),
            typedOrCapitals};
}

// Read a page at a time, so it lists its rows in the order of an index and sums a product's stock
// in a subquery: the first page comes straight off the index, however many products there are.
TypeAhead productNames()
{
    return {QStringLiteral("select p.prodname,(select sum(s.stk) from stock s where s.cmpid=p.cmpid and "
                           "s.psrno=p.psrno) as stk,p.boxno,p.cmpid,p.psrno from productmaster p "
                           "where p.prodname like ? order by p.prodname"),
            typedPrefix};
}

} // namespace zelvor
