/*
 * Answers lookups on products and their stock with one select each, none of them writing. The
 * functions share no state: a product is found by psrno and cmpid together, or its rate group by
 * item code and name. Quantities leave as display text through one helper, which reads them by
 * column name.
 */
#include "shop/stock/stocklookup.h"

#include "shop/values/textrows.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

TypeAhead stockProductNames()
{
    return [](const Store& store, const QString& typed) {
        return namesBeginning(store, QStringLiteral("p.prodname, p.psrno, c.companyname, p.cmpid"),
                              QStringLiteral("from productmaster p join companymaster c on c.cmpid = p.cmpid"),
                              QStringLiteral("p.prodname"), store.rowKey(QStringLiteral("productmaster"), QStringLiteral("p")), typedPrefix(typed));
    };
}

namespace {

// The row must already stand on a result, and its query must name its columns totqty, usedqty and
// stk; that is why the sums are aliased.
StockSums figuresOf(const QSqlQuery& row)
{
    return {cellText(row.value(QStringLiteral("totqty"))), cellText(row.value(QStringLiteral("usedqty"))),
            cellText(row.value(QStringLiteral("stk")))};
}

} // namespace

StockSums productTotals(const Store& store, double psrno, const QString& cmpid)
{
    QSqlQuery sums = store.query(QStringLiteral("select sum(totqty) as totqty, sum(usedqty) as usedqty, sum(stk) as stk "
                                                "from stock where psrno = ? and cmpid = ?"),
                                 {psrno, cmpid});
    // A sum without group by yields one row even when no stock row matches, its figures then null.
    if (!sums.next())
        return {};
    return figuresOf(sums);
}

TextRows productItemCodes(const Store& store, double psrno, const QString& cmpid)
{
    QSqlQuery codes = store.query(QStringLiteral("select model from stock where psrno = ? and cmpid = ?"), {psrno, cmpid});
    return readRows(codes);
}

std::optional<RateGroup> firstRateGroup(const Store& store, const QString& model, const QString& prodname)
{
    QSqlQuery groups = store.query(QStringLiteral("select rate, sum(totqty) as totqty, sum(usedqty) as usedqty, "
                                                  "sum(stk) as stk from stock where model = ? and prodname = ? "
                                                  "group by rate"),
                                   {model, prodname});
    // Unlike the plain sum, a grouped query yields no row when nothing matches. Two rows at rate
    // 10 with stk 3 and 4 come back as one group with stk 7.
    if (!groups.next())
        return std::nullopt;
    return RateGroup{cellText(groups.value(QStringLiteral("rate"))), figuresOf(groups)};
}

} // namespace zelvor
