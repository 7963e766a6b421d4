#include "shop/lists/typeahead.h"

#include "store/store.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

namespace zelvor {

namespace {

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

// Letters typed and the one wildcard after them, all ASCII: every name that begins with them lies
// between them and their bound, whichever way the engine folds the other letters' case.
bool isPlainAsciiPrefix(const QString& pattern)
{
    if (!pattern.endsWith(QLatin1Char('%')))
        return false;
    const QString letters = pattern.chopped(1);
    return !letters.isEmpty() && std::all_of(letters.begin(), letters.end(), [](QChar c) {
        return c.unicode() < 128 && c != QLatin1Char('%') && c != QLatin1Char('_');
    });
}

} // namespace

QVariantList typedPrefix(const QString& typed)
{
    return {typed + QLatin1Char('%')};
}

QVariantList typedOrCapitals(const QString& typed)
{
    return {typed + QLatin1Char('%'), typed.toUpper() + QLatin1Char('%')};
}

PagedQuery namesBeginning(const Store& store, const QString& columns, const QString& from, const QString& name, const QString& rowKey,
                          const QVariantList& patterns)
{
    QStringList matches;
    QStringList laterMatches;
    std::optional<QString> bound;
    bool bounded = true;
    for (const QVariant& pattern : patterns) {
        matches << store.startsWith(name);
        // Not by the index, which serves the bound below instead.
        laterMatches << store.startsWithUnindexed(name);
        const std::optional<QString> above = aboveEveryMatch(pattern.toString());
        bounded = bounded && above;
        if (above && (!bound || *above > *bound))
            bound = above;
    }
    const QString key = store.nameKey(name);
    PagedQuery query{columns, from, {matches.join(QStringLiteral(" or ")), patterns}, {key, rowKey}};
    if (!bounded || !bound)
        return query;
    if (!store.joinsIndexBounds()) {
        QVariantList values{*bound};
        values << patterns;
        query.later = Condition{
            QStringLiteral("%1 < ? and (%2)").arg(key, laterMatches.join(QStringLiteral(" or "))), values};
    } else if (std::all_of(patterns.begin(), patterns.end(), [](const QVariant& p) { return isPlainAsciiPrefix(p.toString()); })) {
        // The pages after the first are the names between the last one read and the bound: a range
        // the server reckons with, so that it walks the index in order instead of sorting the rest.
        query.later = Condition{QStringLiteral("%1 < ?").arg(key), {*bound}};
    }
    return query;
}

TypeAhead partyNames()
{
    return [](const Store& store, const QString& typed) {
        return namesBeginning(store, QStringLiteral("suppname"), QStringLiteral("from suppliermaster"),
                              QStringLiteral("suppname"), QStringLiteral("rowid"), typedOrCapitals(typed));
    };
}

// Each page comes straight off the name index, however many products there are; a product's stock
// is summed in a subquery for the rows of the page only.
TypeAhead productNames()
{
    return [](const Store& store, const QString& typed) {
        return namesBeginning(store, QStringLiteral("p.prodname,(select sum(s.stk) from stock s where s.cmpid=p.cmpid and "
                                             "s.psrno=p.psrno) as stk,p.boxno,p.cmpid,p.psrno"),
                              QStringLiteral("from productmaster p"), QStringLiteral("p.prodname"),
                              QStringLiteral("p.rowid"), typedPrefix(typed));
    };
}

TypeAhead productMasterNames()
{
    return [](const Store& store, const QString& typed) {
        return namesBeginning(store, QStringLiteral("prodname, shortname"), QStringLiteral("from productmaster"),
                              QStringLiteral("prodname"), QStringLiteral("rowid"), typedPrefix(typed));
    };
}

TypeAhead partyMasterNames()
{
    return [](const Store& store, const QString& typed) {
        return namesBeginning(store, QStringLiteral("suppname, ID"), QStringLiteral("from suppliermaster"),
                              QStringLiteral("suppname"), QStringLiteral("rowid"), typedPrefix(typed));
    };
}

NameRows companyNames()
{
    return [](const Store& store, const QString& typed) {
        QSqlQuery rows = store.query(QStringLiteral("select cmpid, companyname from companymaster where %1")
                                         .arg(store.startsWith(QStringLiteral("companyname"))),
                                     typedPrefix(typed));
        return readRows(rows);
    };
}

} // namespace zelvor
