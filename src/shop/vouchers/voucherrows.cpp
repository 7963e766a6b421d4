/*
 * Reads one voucher's rows by its VoucherKey. The book gives the table and column names, which
 * become part of the SQL text, while the number and trans are bound as values. Line tables are
 * searched by the key's lineNumber and header tables by its headerNumber, so each read must take
 * the form that belongs to its table.
 */
#include "shop/vouchers/voucherrows.h"

#include "shop/vouchers/voucherbook.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

Store::Statement voucherLinesStatement(const Store& store, const VoucherKey& key, const QStringList& columns,
                                       LineFilter filter)
{
    const VoucherBook& book = key.book();
    QString sql = QStringLiteral("select %1 from %2 where %3=? and trans=?")
                      .arg(columns.join(QLatin1Char(',')), book.lineTable, book.numberColumn);
    if (filter == LineFilter::Unsettled)
        sql += QStringLiteral(" and status='u'");
    // SQL promises no order without this, so the same voucher could list its lines differently
    // from one read to the next.
    sql += QStringLiteral(" order by ") + store.rowKey(book.lineTable);
    return {sql, {key.lineNumber(), key.trans()}};
}

TextRows voucherLines(const Store& store, const VoucherKey& key, const QStringList& columns, LineFilter filter)
{
    const Store::Statement lines = voucherLinesStatement(store, key, columns, filter);
    QSqlQuery query = store.query(lines.sql, lines.values);
    return readRows(query);
}

bool voucherIsStored(const Store& store, const VoucherKey& key)
{
    const VoucherBook& book = key.book();
    // The number column is named twice but filled by one argument; the four values follow the
    // question marks, lines first. A null headerNumber equals nothing in SQL, so the header count
    // is then 0 and the lines alone decide: 2 lines and no header give 2, which is stored.
    return store.scalar(QStringLiteral("select (select count(*) from %1 where %2=? and trans=?) + "
                                       "(select count(*) from %3 where %2=? and trans=?)")
                            .arg(book.lineTable, book.numberColumn, book.headerTable),
                        {key.lineNumber(), key.trans(), key.headerNumber(), key.trans()})
               .toInt() > 0;
}

std::optional<QHash<QString, QString>> voucherHeader(const Store& store, const VoucherKey& key,
                                                     const QStringList& columns)
{
    const VoucherBook& book = key.book();
    QSqlQuery query = store.query(QStringLiteral("select %1 from %2 where %3=? and trans=?")
                                      .arg(columns.join(QLatin1Char(',')), book.headerTable, book.numberColumn),
                                  {key.headerNumber(), key.trans()});
    if (!query.next())
        return std::nullopt;
    QHash<QString, QString> values;
    // Values are fetched by the column's own text, so plain names are needed here: "model as code"
    // would come back under the name code and not be found.
    for (const QString& column : columns)
        values.insert(column, cellText(query.value(column)));
    return values;
}

QStringList plainLineColumns()
{
    return {QStringLiteral("prodname"), QStringLiteral("qty"), QStringLiteral("rate"), QStringLiteral("amount")};
}

QStringList detailedLineColumns()
{
    return {QStringLiteral("cmpid"),    QStringLiteral("model as code"), QStringLiteral("prodname as item"),
            QStringLiteral("qty"),      QStringLiteral("rate"),          QStringLiteral("amount")};
}

} // namespace zelvor
