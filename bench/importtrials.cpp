// The measured import: new products from a CSV file, as the Product Master's Import adds them.
#include "actions.h"

#include "catalogue.h"
#include "references.h"
#include "shop.h"

#include "core/errors.h"
#include "shop/masters/masterimport.h"
#include "shop/values/csv.h"
#include "store/store.h"

#include <memory>

namespace zelvor::bench {

namespace {

// The file the measured import reads: 100,000 products; the test run's tiny shop, whose figures
// mean nothing, only keeps the action working with a thousand.
int importedProducts(const ShopSize& size)
{
    return size.name == QLatin1String("tiny") ? 1000 : 100000;
}

// Products the shop does not hold yet, of its own companies, each row as the master's export
// writes it.
QVector<QStringList> newProducts(const ShopSize& size)
{
    QVector<QStringList> rows;
    rows.reserve(importedProducts(size));
    for (int i = 0; i < importedProducts(size); ++i) {
        const Product product = productAt(size, size.products + i);
        rows << QStringList{product.cmpid,  product.companyName, QString::number(product.psrno),
                            product.name,   QString(),           product.model,
                            QString(),      QString(),           QString::number(product.rate),
                            product.boxno};
    }
    return rows;
}

qint64 lastProductRow(const Store& store)
{
    return store
        .scalar(QStringLiteral("select coalesce(max(%1), 0) from productmaster").arg(store.rowKey(QStringLiteral("productmaster"))))
        .toLongLong();
}

// The products stored after the row `last`, taken away again so that the shop stays as generated
// (the journal keeps its lines of them: it is only ever added to).
void removeProductsAfter(const Store& store, qint64 last)
{
    Transaction transaction(store);
    store.exec(QStringLiteral("delete from productmaster where %1 > ?").arg(store.rowKey(QStringLiteral("productmaster"))),
               {last});
    transaction.commit();
}

// Runs around a timed step that adds the new products.
Trial addingProducts(Shop& shop, std::function<qsizetype()> add)
{
    auto last = std::make_shared<qint64>(0);
    auto added = std::make_shared<qsizetype>(0);
    const Store& store = *shop.store;
    Trial trial;
    trial.before = [last, &store] { *last = lastProductRow(store); };
    trial.timed = [added, add] { *added = add(); };
    trial.after = [last, added, imported = importedProducts(shop.size), &store] {
        const qsizetype stored = store.scalar(QStringLiteral("select count(*) from productmaster where %1 > ?")
                                                  .arg(store.rowKey(QStringLiteral("productmaster"))),
                                              {*last})
                                     .toLongLong();
        removeProductsAfter(store, *last);
        if (*added != imported || stored != imported)
            throw UserError(QStringLiteral("%1 products were imported, %2 stored").arg(*added).arg(stored));
    };
    return trial;
}

} // namespace

Trial importProducts(Shop& shop)
{
    const QByteArray csv = csvBytes(masterColumns(Master::Products), newProducts(shop.size));
    const Store& store = *shop.store;
    return addingProducts(shop, [csv, &store] {
        const ImportReport report =
            importMaster(store, Master::Products, csv, true, [](qsizetype, qsizetype) {});
        if (!report.written)
            throw UserError(QStringLiteral("the import was refused: line %1: %2")
                                .arg(report.refused.value(0).line)
                                .arg(report.refused.value(0).reason));
        return report.added.size();
    });
}

Trial bareProductRows(Shop& shop)
{
    const QVector<QStringList> rows = newProducts(shop.size);
    const Store& store = *shop.store;
    return addingProducts(shop, [rows, &store] {
        Transaction transaction(store);
        RepeatedStatement insert(store, QStringLiteral("insert into productmaster (%1) values (?,?,?,?,?,?,?,?,?,?)")
                                            .arg(masterColumns(Master::Products).join(QLatin1Char(','))));
        for (const QStringList& row : rows) {
            QVariantList values(row.cbegin(), row.cend());
            values[2] = row.at(2).toLongLong();
            insert.exec(values);
        }
        transaction.commit();
        return rows.size();
    });
}

} // namespace zelvor::bench
