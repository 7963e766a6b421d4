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

QString productSearchStatement()
{
    return QStringLiteral("select p.prodname,sum(s.stk) as stk,p.boxno,p.cmpid,p.psrno from productmaster p "
                          "left join stock s on p.cmpid=s.cmpid and p.psrno=s.psrno where p.prodname like ? "
                          "group by p.cmpid,p.psrno,p.prodname,p.boxno");
}

QString productRefillStatement()
{
    return QStringLiteral("select p.prodname,sum(s.stk) as stk,p.cmpid,p.psrno from productmaster p "
                          "left join stock s on p.cmpid=s.cmpid and p.psrno=s.psrno "
                          "group by p.cmpid,p.psrno,p.prodname");
}

QString lineAmount(const QString& qty, const QString& rate)
{
    return numberText(leadingNumber(qty) * leadingNumber(rate));
}

} // namespace zelvor
