#include "shop/lists/pagedquery.h"

#include "store/store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <memory>

namespace zelvor {

namespace {

QString keyAlias(qsizetype index)
{
    return QStringLiteral("page_key%1").arg(index + 1);
}

// The rows after `after` in the order of the keys, nulls first. Row values when no key is null
// (the engine walks the index from them); spelled out key by key when one is, as a comparison
// with a null is never true.
Condition rowsAfter(const QStringList& keys, const QVariantList& after)
{
    const bool anyNull = std::any_of(after.begin(), after.end(), [](const QVariant& v) { return v.isNull(); });
    if (!anyNull) {
        QStringList marks(keys.size(), QStringLiteral("?"));
        return {QStringLiteral("(%1) > (%2)").arg(keys.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                after};
    }
    QStringList alternatives;
    QVariantList values;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QStringList terms;
        for (qsizetype j = 0; j < i; ++j) {
            if (after.at(j).isNull()) {
                terms << keys.at(j) + QStringLiteral(" is null");
            } else {
                terms << keys.at(j) + QStringLiteral(" = ?");
                values << after.at(j);
            }
        }
        if (after.at(i).isNull()) {
            terms << keys.at(i) + QStringLiteral(" is not null");
        } else {
            terms << keys.at(i) + QStringLiteral(" > ?");
            values << after.at(i);
        }
        alternatives << QLatin1Char('(') + terms.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    return {QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')'), values};
}

} // namespace

std::pair<QString, QVariantList> pageStatement(const PagedQuery& query, const QVariantList& after, int count)
{
    QStringList conditions;
    QVariantList values;
    const auto add = [&](const Condition& condition) {
        if (condition.text.isEmpty())
            return;
        conditions << QLatin1Char('(') + condition.text + QLatin1Char(')');
        values << condition.values;
    };
    const bool keysBound = !after.isEmpty() && std::none_of(after.begin(), after.end(), [](const QVariant& v) {
        return v.isNull();
    });
    add(keysBound && query.later ? *query.later : query.rows);
    if (!after.isEmpty())
        add(rowsAfter(query.keys, after));
    QStringList keyColumns;
    QStringList order;
    for (qsizetype i = 0; i < query.keys.size(); ++i) {
        keyColumns << QStringLiteral("%1 as %2").arg(query.keys.at(i), keyAlias(i));
        order << query.keys.at(i) + QStringLiteral(" nulls first");
    }
    QString sql = QStringLiteral("select %1, %2 %3").arg(query.columns, keyColumns.join(QStringLiteral(", ")), query.from);
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by %1 limit ?").arg(order.join(QStringLiteral(", ")));
    values << count;
    return {sql, values};
}

PagedRows pagedRows(const Store& store, const PagedQuery& query, int firstCount)
{
    // The keys of the last row read, shared by the first page and the reader of the next ones.
    auto last = std::make_shared<QVariantList>();
    const auto read = [&store, query, last](int count, QStringList* headers) {
        const auto [sql, values] = pageStatement(query, *last, count);
        QSqlQuery rows = store.query(sql, values);
        const int shown = rows.record().count() - int(query.keys.size());
        if (headers)
            *headers = columnNames(rows).mid(0, shown);
        QVector<QStringList> texts;
        while (rows.next()) {
            texts << rowTexts(rows, shown);
            last->clear();
            for (qsizetype k = 0; k < query.keys.size(); ++k)
                *last << rows.value(shown + int(k));
        }
        return texts;
    };
    PagedRows paged;
    paged.first.rows = read(firstCount, &paged.first.headers);
    if (paged.first.rows.size() == firstCount)
        paged.next = [read](int count) { return read(count, nullptr); };
    return paged;
}

} // namespace zelvor
