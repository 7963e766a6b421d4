#include "store/paging.h"

#include "store/store.h"

#include <QRegularExpression>
#include <algorithm>

namespace zelvor {

namespace {

QString keyAlias(qsizetype index)
{
    return QStringLiteral("page_key%1").arg(index + 1);
}

// The rows after `after` in the order of the keys, nulls first. Row values when no key is null
// (the engine walks the index from them); spelled out key by key when one is, as a comparison
// with a null is never true.
Condition rowsAfter(const QStringList& keys, const PageKey& after)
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

// The smallest text above every text that begins with the pattern's fixed part (up to its first
// wildcard), as the names' case-blind order compares them; none when nothing bounds it.
std::optional<QString> aboveEveryMatch(const QString& pattern)
{
    QString fixed = pattern.left(pattern.indexOf(QRegularExpression(QStringLiteral("[%_]"))));
    // The order folds the ASCII capitals only, so the bound is taken in that folded form.
    for (QChar& c : fixed) {
        if (c.unicode() < 128)
            c = c.toLower();
    }
    while (!fixed.isEmpty() && fixed.back().unicode() == 0xFFFF)
        fixed.chop(1);
    if (fixed.isEmpty())
        return std::nullopt;
    fixed.back() = QChar(fixed.back().unicode() + 1);
    return fixed;
}

} // namespace

std::pair<QString, QVariantList> pageStatement(const PagedQuery& query, const PageKey& after, int count)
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

PagedQuery namesBeginning(const Store& store, const QString& columns, const QString& from, const QString& name,
                          const QString& rowKey, const QVariantList& patterns)
{
    QStringList matches;
    std::optional<QString> bound;
    bool bounded = true;
    for (const QVariant& pattern : patterns) {
        matches << store.startsWith(name);
        const std::optional<QString> above = aboveEveryMatch(pattern.toString());
        bounded = bounded && above;
        if (above && (!bound || *above > *bound))
            bound = above;
    }
    PagedQuery query{columns, from, {matches.join(QStringLiteral(" or ")), patterns}, {store.nameKey(name), rowKey}};
    if (bounded && bound)
        query.later = store.dialect().namesBelow(name, patterns, *bound);
    return query;
}

} // namespace zelvor
