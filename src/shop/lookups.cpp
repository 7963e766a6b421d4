#include "shop/lookups.h"

#include "store/store.h"

namespace zelvor {

QVariantList typedPrefix(const QString& typed)
{
    return {typed + QLatin1Char('%')};
}

QVariantList typedOrCapitals(const QString& typed)
{
    return {typed + QLatin1Char('%'), typed.toUpper() + QLatin1Char('%')};
}

TypeAhead partyNames(const Store& store)
{
    const QString prefix = store.startsWith(QStringLiteral("suppname"));
    return {QStringLiteral("select suppname from suppliermaster where %1 or %2 order by suppname").arg(prefix, prefix),
            typedOrCapitals};
}

// Read a page at a time, so it lists its rows in the order of an index and sums a product's stock
// in a subquery: the first page comes straight off the index, however many products there are.
TypeAhead productNames(const Store& store)
{
    return {QStringLiteral("select p.prodname,(select sum(s.stk) from stock s where s.cmpid=p.cmpid and "
                           "s.psrno=p.psrno) as stk,p.boxno,p.cmpid,p.psrno from productmaster p "
                           "where %1 order by p.prodname")
                .arg(store.startsWith(QStringLiteral("p.prodname"))),
            typedPrefix};
}

} // namespace zelvor
