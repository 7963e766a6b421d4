#include "screens/vouchers/products.h"

#include "screens/common/grid.h"
#include "screens/common/numbers.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

std::optional<Product> productWhere(const Store& store, const QString& column, const QString& value)
{
    QSqlQuery query = store.query(
        QStringLiteral("select prodname, cmpid, psrno, model, rate from productmaster where %1=?").arg(column), {value});
    if (!query.next())
        return std::nullopt;
    return Product{gridText(query.value(QStringLiteral("prodname"))), gridText(query.value(QStringLiteral("cmpid"))),
                   gridText(query.value(QStringLiteral("psrno"))), gridText(query.value(QStringLiteral("model"))),
                   gridText(query.value(QStringLiteral("rate")))};
}

} // namespace

std::optional<Product> productByName(const Store& store, const QString& prodname)
{
    return productWhere(store, QStringLiteral("prodname"), prodname);
}

std::optional<Product> productByCode(const Store& store, const QString& model)
{
    return productWhere(store, QStringLiteral("model"), model);
}

// Both lists are read a page at a time (the grid fetches as it is scrolled), so each lists its
// rows in the order of an index and sums a product's stock in a subquery: the first page comes
// straight off the index, however many products there are.
SuggestionSetup productNameList(const Store& store, TextBox* searchBox, Grid* list)
{
    SuggestionSetup setup;
    setup.searchBox = searchBox;
    setup.list = list;
    setup.statement = QStringLiteral("select p.prodname,(select sum(s.stk) from stock s where s.cmpid=p.cmpid and "
                                     "s.psrno=p.psrno) as stk,p.boxno,p.cmpid,p.psrno from productmaster p "
                                     "where %1 order by p.prodname")
                          .arg(store.startsWith(QStringLiteral("p.prodname")));
    setup.paged = true;
    return setup;
}

QString productRefillStatement()
{
    return QStringLiteral("select p.prodname,(select sum(s.stk) from stock s where s.cmpid=p.cmpid and "
                          "s.psrno=p.psrno) as stk,p.cmpid,p.psrno from productmaster p "
                          "order by p.cmpid,p.psrno");
}

QString lineAmount(const QString& qty, const QString& rate)
{
    return numberText(leadingNumber(qty) * leadingNumber(rate));
}

} // namespace zelvor
