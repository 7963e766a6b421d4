/*
 * Looks up a voucher's header and lines with SQL built from the table and column names in its
 * VoucherBook. The two lookups prepare the number differently: lines are matched by the text from
 * lineNumber, the header by the value from headerNumber.
 */
#include "shop/voucherrows.h"

#include "shop/numbers.h"
#include "shop/voucherbook.h"
#include "store/store.h"

#include <QSqlQuery>
#include <cmath>

namespace zelvor {

QString noVoucher(const VoucherBook& book, const QString& number)
{
    if (number.trimmed().isEmpty())
        return QStringLiteral("No %1 number was given").arg(book.voucherName);
    // Both values are filled in one pass, so a typed number that itself holds "%1" is shown as
    // typed.
    return QStringLiteral("No %1 %2").arg(book.voucherName, number.trimmed());
}

// Different spellings of a whole number meet in one text: "007", " 7 " and "7.0" all become "7".
// Other text, such as "7abc", is passed on unchanged.
QString lineNumber(const QString& number)
{
    const std::optional<double> value = strictNumber(number);
    if (value && *value == std::trunc(*value))
        return numberText(*value);
    return number;
}

QVariant headerNumber(const QString& number)
{
    if (number.trimmed().isEmpty())
        return 0;
    // The header of a number is the header of the lines that number finds, and "7abc" finds
    // none: reading it as 7 let a cancellation delete voucher 7's header and leave its lines.
    const std::optional<double> value = strictNumber(number);
    if (value && *value == std::trunc(*value))
        return *value;
    // A null bound to "=" matches no row in SQL, so "7abc" or "7.5" finds no header, whereas a
    // blank number looks for 0.
    return QVariant();
}

TextRows voucherLines(const Store& store, const VoucherBook& book, const VoucherKey& key,
                  const QStringList& columns, LineFilter filter)
{
    // Placeholders can stand only for values, so the names are written into the statement itself;
    // an entry of columns may therefore carry an alias, such as "model as code".
    QString sql = QStringLiteral("select %1 from %2 where %3=? and trans=?")
                      .arg(columns.join(QLatin1Char(',')), book.lineTable, book.numberColumn);
    if (filter == LineFilter::Unsettled)
        sql += QStringLiteral(" and status='u'");
    // SQL promises no row order without this clause.
    sql += QStringLiteral(" order by rowid");
    QSqlQuery query = store.query(sql, {lineNumber(key.number), key.trans});
    return readRows(query);
}

std::optional<QHash<QString, QString>> voucherHeader(const Store& store, const VoucherBook& book,
                                                     const VoucherKey& key, const QStringList& columns)
{
    QSqlQuery query = store.query(QStringLiteral("select %1 from %2 where %3=? and trans=?")
                                      .arg(columns.join(QLatin1Char(',')), book.headerTable, book.numberColumn),
                                  {headerNumber(key.number), key.trans});
    if (!query.next())
        return std::nullopt;
    QHash<QString, QString> values;
    // Values are fetched by the same string that was selected, so columns here need to be plain
    // names, without an alias.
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
