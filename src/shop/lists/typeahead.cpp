/*
 * Builds the lists that narrow while a name is typed. Most of the functions return a lambda that
 * captures nothing and runs no query until it is called with a store and the typed text; it then
 * hands namesBeginning the columns, the source, the ordering column, the row key and the "%"
 * patterns, and passes back the paged query. The company search differs: its lambda runs the query
 * itself and returns the rows whole.
 */
#include "shop/lists/typeahead.h"

#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

// One value, for a condition with one placeholder: "ab" gives "ab%", and an empty text gives "%"
// alone.
QVariantList typedPrefix(const QString& typed)
{
    return {typed + QLatin1Char('%')};
}

// Two values, the text as typed first: "ab" gives "ab%" and "AB%". Text already in capitals gives
// the same pattern twice.
QVariantList typedOrCapitals(const QString& typed)
{
    return {typed + QLatin1Char('%'), typed.toUpper() + QLatin1Char('%')};
}

TypeAhead partyNames()
{
    return [](const Store& store, const QString& typed) {
        return namesBeginning(store, QStringLiteral("suppname"), QStringLiteral("from suppliermaster"),
                              QStringLiteral("suppname"), store.rowKey(QStringLiteral("suppliermaster")), typedOrCapitals(typed));
    };
}

// Each page comes straight off the name index, however many products there are; a product's stock
// is summed in a subquery for the rows of the page only.
TypeAhead productNames()
{
    return [](const Store& store, const QString& typed) {
        // The stock subquery has cmpid and psrno columns of its own, so the product's are written
        // with the alias p, and the row key is asked for under that alias too.
        return namesBeginning(store, QStringLiteral("p.prodname,(select sum(s.stk) from stock s where s.cmpid=p.cmpid and "
                                             "s.psrno=p.psrno) as stk,p.boxno,p.cmpid,p.psrno"),
                              QStringLiteral("from productmaster p"), QStringLiteral("p.prodname"),
                              store.rowKey(QStringLiteral("productmaster"), QStringLiteral("p")), typedPrefix(typed));
    };
}

TypeAhead productMasterNames()
{
    return [](const Store& store, const QString& typed) {
        return namesBeginning(store, QStringLiteral("prodname, shortname"), QStringLiteral("from productmaster"),
                              QStringLiteral("prodname"), store.rowKey(QStringLiteral("productmaster")), typedPrefix(typed));
    };
}

TypeAhead partyMasterNames()
{
    return [](const Store& store, const QString& typed) {
        // Unlike partyNames, this list passes only the text as typed, without a second pattern in
        // capitals.
        return namesBeginning(store, QStringLiteral("suppname, ID"), QStringLiteral("from suppliermaster"),
                              QStringLiteral("suppname"), store.rowKey(QStringLiteral("suppliermaster")), typedPrefix(typed));
    };
}

NameRows companyNames()
{
    return [](const Store& store, const QString& typed) {
        // Only the condition's text goes in at %1; the typed text is bound as a value.
        QSqlQuery rows = store.query(QStringLiteral("select cmpid, companyname from companymaster where %1")
                                         .arg(store.startsWith(QStringLiteral("companyname"))),
                                     typedPrefix(typed));
        return readRows(rows);
    };
}

} // namespace zelvor
