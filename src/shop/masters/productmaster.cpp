#include "shop/masters/productmaster.h"

#include "shop/masters/productimport.h"

#include "shop/values/numbers.h"
#include "shop/values/textrows.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

bool exists(const Store& store, const QString& sql, const QVariantList& values)
{
    return store.scalar(sql, values).toInt() > 0;
}

QJsonObject productFigures(const Store& store, const QString& cmpid, qint64 psrno)
{
    return rowFigures(store, QStringLiteral("productmaster"), QStringLiteral("cmpid=? and psrno=?"), {cmpid, psrno});
}

void journalProduct(const Store& store, const QString& action, const QString& cmpid, qint64 psrno,
                    const QJsonObject& before)
{
    appendJournal(store, {action, productJournalKey(cmpid, psrno), before,
                          productFigures(store, cmpid, psrno)});
}

// A stored figure text as the screen shows it: an older program stored the box's text unchecked,
// so a text that is no figure gives its leading number, the forgiving reading ("12kg" gives 12),
// and one with more decimals than the shop keeps is rounded to them.
ProductFigure storedFigure(const QVariant& stored, const ProductFigure& ifNull)
{
    if (stored.isNull())
        return ifNull;
    const QString text = withoutSkippedBlanks(stored.toString());
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<Decimal> figure = storedDecimal(QVariant(text)))
        return figure;
    const qsizetype length = leadingNumberLength(text);
    return storedDecimal(QVariant(length > 0 ? text.left(length) : QStringLiteral("0"))).value_or(Decimal());
}

} // namespace

const QString kProductSerialField = QStringLiteral("Product Sr. No");
const QString kProductNameTaken = QStringLiteral("Product already exist and assign to other product please choose another");
const QString kProductCodeTaken = QStringLiteral("Item Code already exist and assign to other product please choose another");
const QString kMrpField = QStringLiteral("MRP");
const QString kWholesaleRateField = QStringLiteral("Wholesale Rate");
const QString kSalesRateField = QStringLiteral("Sales Rate");

ProductFigure productFigure(const QString& text, const QString& field)
{
    const QString figure = withoutSkippedBlanks(text);
    if (figure.isEmpty())
        return std::nullopt;
    return requireDecimal(figure, field);
}

QString productFigureText(const ProductFigure& figure)
{
    return figure ? figure->text() : QString();
}

QString productJournalKey(const QString& cmpid, qint64 psrno)
{
    QString key = QStringLiteral("product ");
    key += cmpid;
    key += QLatin1Char('/');
    key += QString::number(psrno);
    return key;
}

qint64 nextProductSerial(const Store& store, const QString& cmpid)
{
    const QVariant highest =
        store.scalar(QStringLiteral("select max(psrno) as psrno from productmaster where cmpid=?"), {cmpid});
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

std::optional<ProductFields> findProduct(const Store& store, const QString& prodname)
{
    // A product saved under a code no company has still loads, with the maker's name it was saved with.
    QSqlQuery q = store.query(
        QStringLiteral("select p.cmpid, p.shortname, p.psrno, p.prodname, p.model, p.mrp, p.wr, p.rate, p.boxno, "
                       "coalesce(c.companyname, p.mfgname) as companyname "
                       "from productmaster p left join companymaster c on p.cmpid=c.cmpid where p.prodname=?"),
        {prodname});
    if (!q.next())
        return std::nullopt;
    auto column = [&q](const char* name, const QString& ifNull) {
        return fieldText(q.value(QLatin1String(name)), ifNull);
    };
    const QString zero = QStringLiteral("0");
    return ProductFields{
        .cmpid = column("cmpid", zero),
        .mfgName = column("companyname", zero),
        .psrno = column("psrno", zero),
        .prodname = column("prodname", zero),
        .shortName = column("shortname", zero),
        .model = column("model", {}),
        .mrp = storedFigure(q.value(QStringLiteral("mrp")), std::nullopt),
        .wr = storedFigure(q.value(QStringLiteral("wr")), Decimal()),
        .rate = storedFigure(q.value(QStringLiteral("rate")), Decimal()),
        .boxno = column("boxno", {}),
    };
}

namespace {

void changeProduct(const Store& store, const ProductFields& fields, qint64 psrno)
{
    holdProductNames(store);
    // Held until the transaction ends: another counter's change of the product waits for this one.
    const QVariant before = store.scalar(
        QStringLiteral("select prodname from productmaster where cmpid=? and psrno=? order by %1 limit 1")
                .arg(store.rowKey(QStringLiteral("productmaster")))
            + store.forUpdate(),
        {fields.cmpid, psrno});
    if (!before.isValid())
        throw UserError(QStringLiteral("No product with Company Code %1 and Product Sr. No %2; nothing was changed")
                            .arg(fields.cmpid, QString::number(psrno)));
    // Vouchers find a product by its name or item code, so neither may name two products.
    const QString others = QStringLiteral(" and not (cmpid=? and psrno=?)");
    if (exists(store, QStringLiteral("select count(*) from productmaster where prodname=?") + others,
               {fields.prodname, fields.cmpid, psrno}))
        throw UserError(kProductNameTaken);
    if (exists(store, QStringLiteral("select count(*) from productmaster where model=?") + others,
               {fields.model, fields.cmpid, psrno}))
        throw UserError(kProductCodeTaken);
    const QJsonObject figuresBefore = productFigures(store, fields.cmpid, psrno);
    // Stock rows are found by the product's name and item code: they follow it.
    store.exec(QStringLiteral("update stock set prodname=?, model=? where prodname=?"),
               {fields.prodname, fields.model, before});
    // The key comes from the same two boxes, so a product keeps its company and serial number.
    store.exec(QStringLiteral("update productmaster set mfgname=?, prodname=?, shortname=?, model=?, mrp=?, wr=?, "
                              "rate=?, boxno=? where cmpid=? and psrno=?"),
               {fields.mfgName, fields.prodname, fields.shortName, fields.model, productFigureText(fields.mrp),
                productFigureText(fields.wr), productFigureText(fields.rate), fields.boxno, fields.cmpid, psrno});
    journalProduct(store, QStringLiteral("product change"), fields.cmpid, psrno, figuresBefore);
}

} // namespace

Outcome saveProduct(const Store& store, const ProductFields& fields)
{
    // One product through the import's own checks and writes, so that a Save and a file agree.
    inTransaction(store, [&] {
        ProductImport adding(store,
                             {{fields.cmpid, fields.mfgName, fields.psrno, fields.prodname, fields.shortName,
                               fields.model, productFigureText(fields.mrp), productFigureText(fields.wr),
                               productFigureText(fields.rate), fields.boxno}},
                             true);
        adding.addNext();
        const QVector<RowRefusal> refused = adding.finish(true);
        if (!refused.isEmpty())
            throw UserError(refused.first().reason);
    });
    return Outcome(QStringLiteral("Saved successfully"));
}

Outcome updateProduct(const Store& store, const ProductFields& fields)
{
    const qint64 psrno = requireWholeNumber(fields.psrno, kProductSerialField);
    inTransaction(store, [&] { changeProduct(store, fields, psrno); });
    return Outcome(QStringLiteral("product updated successfully"));
}

} // namespace zelvor
