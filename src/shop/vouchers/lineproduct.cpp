/*
 * Looks up products for a voucher line in productmaster by name or by item code, describes the
 * paged query that lists products with their stock, and multiplies quantity by rate for the amount
 * shown while typing. Both lookups share productWhere, and nothing here writes to the store.
 */
#include "shop/vouchers/lineproduct.h"

#include "shop/values/decimal.h"
#include "shop/values/textrows.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

std::optional<Product> productWhere(const Store& store, const QString& column, const QString& value)
{
    // The column name goes into the statement's text, so it must be a fixed name from this code;
    // the value is bound.
    QSqlQuery query = store.query(
        QStringLiteral("select prodname, cmpid, psrno, model, rate from productmaster where %1=?").arg(column), {value});
    if (!query.next())
        return std::nullopt;
    return Product{cellText(query.value(QStringLiteral("prodname"))), cellText(query.value(QStringLiteral("cmpid"))),
                   cellText(query.value(QStringLiteral("psrno"))), cellText(query.value(QStringLiteral("model"))),
                   cellText(query.value(QStringLiteral("rate")))};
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

// Read a page at a time, like the list while a name is typed (see productNames).
PagedQuery productRefill(const Store& store)
{
    // The stock is a subselect rather than a join, so a product with no stock rows is still
    // listed, with a null stk.
    return {QStringLiteral("p.prodname,(select sum(s.stk) from stock s where s.cmpid=p.cmpid and s.psrno=p.psrno) as stk,"
                           "p.cmpid,p.psrno"),
            QStringLiteral("from productmaster p"),
            {},
            {QStringLiteral("p.cmpid"), QStringLiteral("p.psrno"), store.rowKey(QStringLiteral("productmaster"), QStringLiteral("p"))}};
}

QString lineAmount(const QString& qty, const QString& rate)
{
    const DecimalReading q = readLeadingDecimal(qty);
    const DecimalReading r = readLeadingDecimal(rate);
    if (q.problem != DecimalProblem::None || r.problem != DecimalProblem::None)
        return {};
    // A product out of range gives an empty text rather than an error; 2 and 15 give 30.
    const std::optional<Decimal> amount = productInRange(q.value, r.value);
    return amount ? amount->text() : QString();
}

} // namespace zelvor
