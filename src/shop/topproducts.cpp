#include "shop/topproducts.h"

#include "shop/dates.h"
#include "store/store.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace zelvor {

namespace {

// A product found among the largest of some year of the period.
struct Candidate {
    QString name;
    qint64 known = 0;       // its units in the years whose largest it is among
    qint64 boundSeen = 0;   // what the years it was seen in would allow an unseen product
};

struct Reading {
    QHash<QString, Candidate> candidates; // by the name folded, as the engines compare names
    qint64 unseenBound = 0;               // the most a product missing from a year's largest has there
    bool complete = true;                 // every year read to its end
};

// Each year's products are summed by one walk of its part of the day summary, the largest first.
QVector<QPair<QString, qint64>> largestOfYear(const Store& store, int year, QDate from, QDate to, qint64 depth)
{
    const QDate first = std::max(from, QDate(year, 1, 1));
    const QDate last = std::min(to, QDate(year, 12, 31));
    QSqlQuery rows = store.query(QStringLiteral("select prodname, cast(sum(units) as bigint) as total from productsales where year = ? "
                                                "and datkey between ? and ? group by prodname "
                                                "order by total desc limit ?"),
                                 {year, dateKey(first), dateKey(last), depth});
    QVector<QPair<QString, qint64>> largest;
    while (rows.next())
        largest.append({rows.value(0).toString(), rows.value(1).toLongLong()});
    return largest;
}

Reading readLargest(const Store& store, QDate from, QDate to, qint64 depth)
{
    Reading reading;
    for (int year = from.year(); year <= to.year(); ++year) {
        const QVector<QPair<QString, qint64>> largest = largestOfYear(store, year, from, to, depth);
        const bool whole = largest.size() < depth;
        // A product of none of these rows has at most the last one's units there, or none at all.
        const qint64 bound = whole ? 0 : std::max<qint64>(largest.last().second, 0);
        reading.complete = reading.complete && whole;
        reading.unseenBound += bound;
        for (const auto& [name, units] : largest) {
            Candidate& candidate = reading.candidates[name.toLower()];
            if (candidate.name.isEmpty())
                candidate.name = name;
            candidate.known += units;
            candidate.boundSeen += bound;
        }
    }
    return reading;
}

bool ranksBefore(const ProductSales& a, const ProductSales& b)
{
    return a.amount != b.amount ? a.amount > b.amount : a.product < b.product;
}

QVector<ProductSales> ranked(QVector<ProductSales> products, int count)
{
    const qsizetype shown = std::min<qsizetype>(count, products.size());
    std::partial_sort(products.begin(), products.begin() + shown, products.end(), ranksBefore);
    products.resize(shown);
    return products;
}

// The chosen products' units over the whole period.
QVector<ProductSales> exactTotals(const Store& store, const QVector<Candidate>& chosen, QDate from, QDate to)
{
    QStringList years;
    QStringList names;
    QVariantList values;
    for (int year = from.year(); year <= to.year(); ++year) {
        years << QStringLiteral("?");
        values << year;
    }
    values << dateKey(from) << dateKey(to);
    for (const Candidate& candidate : chosen) {
        names << QStringLiteral("?");
        values << candidate.name;
    }
    QSqlQuery rows = store.query(QStringLiteral("select prodname, cast(sum(units) as bigint) as total from productsales where year in (%1) "
                                                "and datkey between ? and ? and prodname in (%2) group by prodname")
                                     .arg(years.join(QLatin1Char(',')), names.join(QLatin1Char(','))),
                                 values);
    QHash<QString, qint64> totals;
    while (rows.next())
        totals.insert(rows.value(0).toString().toLower(), rows.value(1).toLongLong());
    QVector<ProductSales> products;
    for (const Candidate& candidate : chosen)
        products.append({candidate.name, Decimal::fromUnits(totals.value(candidate.name.toLower()))});
    return products;
}

// The first count candidates by their known units, when no other product can reach the last of
// them: not one missing from some year's largest, nor a candidate with what it may have there.
std::optional<QVector<Candidate>> separated(const Reading& reading, int count)
{
    QVector<Candidate> all = reading.candidates.values();
    if (all.size() < count)
        return std::nullopt;
    std::partial_sort(all.begin(), all.begin() + count, all.end(),
                      [](const Candidate& a, const Candidate& b) { return a.known > b.known; });
    const qint64 least = all.at(count - 1).known;
    if (reading.unseenBound >= least)
        return std::nullopt;
    for (qsizetype i = count; i < all.size(); ++i) {
        if (all.at(i).known + reading.unseenBound - all.at(i).boundSeen >= least)
            return std::nullopt;
    }
    all.resize(count);
    return all;
}

} // namespace

QVector<ProductSales> topProducts(const Store& store, QDate from, QDate to, int count)
{
    if (count <= 0)
        return {};
    // Most products sell on few days: the largest thousand of each year settle the first ten
    // nearly always; deeper readings, and at last every product, settle the rest.
    for (const qint64 depth : {qint64(1000), qint64(32000), std::numeric_limits<qint64>::max()}) {
        const Reading reading = readLargest(store, from, to, depth);
        if (reading.complete) {
            QVector<ProductSales> products;
            for (const Candidate& candidate : reading.candidates)
                products.append({candidate.name, Decimal::fromUnits(candidate.known)});
            return ranked(products, count);
        }
        if (const std::optional<QVector<Candidate>> chosen = separated(reading, count))
            return ranked(exactTotals(store, *chosen, from, to), count);
    }
    return {};
}

} // namespace zelvor
