#include "shop/reports/topproducts.h"

#include "shop/values/dates.h"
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
    qint64 unseenBound = 0;               // the most a product missing from every year's largest has
    bool complete = true;                 // every year read to its end
};

// One year's part of the period: its products summed by one walk of the day summary, the largest
// first, as deep as it was read.
struct YearList {
    int year = 0;
    QDate first;
    QDate last;
    qint64 depth = 0;
    QVector<QPair<QString, qint64>> largest;

    bool whole() const { return largest.size() < depth; }
    // A product of none of these rows has at most the last one's units there, or none at all.
    qint64 bound() const { return whole() ? 0 : std::max<qint64>(largest.last().second, 0); }

    void read(const Store& store, qint64 newDepth)
    {
        depth = newDepth;
        QSqlQuery rows = store.query(QStringLiteral("select prodname, cast(sum(units) as bigint) as total from productsales "
                                                    "where year = ? and datkey between ? and ? group by prodname "
                                                    "order by total desc limit ?"),
                                     {year, dateKey(first), dateKey(last), depth});
        largest.clear();
        while (rows.next())
            largest.append({rows.value(0).toString(), rows.value(1).toLongLong()});
    }
};

Reading combined(const std::vector<YearList>& years)
{
    Reading reading;
    for (const YearList& year : years) {
        const qint64 bound = year.bound();
        reading.complete = reading.complete && year.whole();
        reading.unseenBound += bound;
        for (const auto& [name, units] : year.largest) {
            Candidate& candidate = reading.candidates[name.toLower()];
            if (candidate.name.isEmpty())
                candidate.name = name;
            candidate.known += units;
            candidate.boundSeen += bound;
        }
    }
    return reading;
}

// The year read deeper next: of those not read to their end, the one with the fewest days of the
// period, which is the quickest to read (a year's last days and the next one's first, say).
YearList* nextToDeepen(std::vector<YearList>& years)
{
    YearList* next = nullptr;
    for (YearList& year : years) {
        if (!year.whole() && (!next || year.first.daysTo(year.last) < next->first.daysTo(next->last)))
            next = &year;
    }
    return next;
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

// The products' units over the whole period, looked up by name.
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

// Candidates whose totals over the period settle the first count: the first count by their known
// units, and every other that might reach the last of them with what it may have in the years
// it was not read in. None when a product missing from every year's largest might reach it too,
// or when too many are in doubt to be looked up one by one.
std::optional<QVector<Candidate>> settling(const Reading& reading, int count)
{
    constexpr qsizetype kMostLookedUp = 5000;
    QVector<Candidate> all = reading.candidates.values();
    if (all.size() < count)
        return std::nullopt;
    std::partial_sort(all.begin(), all.begin() + count, all.end(),
                      [](const Candidate& a, const Candidate& b) { return a.known > b.known; });
    const qint64 least = all.at(count - 1).known;
    if (reading.unseenBound >= least)
        return std::nullopt;
    QVector<Candidate> settle(all.begin(), all.begin() + count);
    for (qsizetype i = count; i < all.size(); ++i) {
        if (all.at(i).known + reading.unseenBound - all.at(i).boundSeen >= least)
            settle.append(all.at(i));
        if (settle.size() > kMostLookedUp)
            return std::nullopt;
    }
    return settle;
}

} // namespace

QVector<ProductSales> topProducts(const Store& store, QDate from, QDate to, int count)
{
    if (count <= 0)
        return {};
    // Most products sell on few days: each year's largest thousand nearly always settle the first
    // ten; a year read deeper, and at last every product of it, settle the rest.
    constexpr qint64 kFirstDepth = 1000;
    constexpr qint64 kDeeper = 32;
    std::vector<YearList> years;
    for (int year = from.year(); year <= to.year(); ++year) {
        years.push_back({year, std::max(from, QDate(year, 1, 1)), std::min(to, QDate(year, 12, 31)), 0, {}});
        years.back().read(store, kFirstDepth);
    }
    while (true) {
        const Reading reading = combined(years);
        if (reading.complete) {
            QVector<ProductSales> products;
            for (const Candidate& candidate : reading.candidates)
                products.append({candidate.name, Decimal::fromUnits(candidate.known)});
            return ranked(products, count);
        }
        if (const std::optional<QVector<Candidate>> settle = settling(reading, count))
            return ranked(exactTotals(store, *settle, from, to), count);
        YearList* deeper = nextToDeepen(years);
        deeper->read(store, deeper->depth >= kFirstDepth * kDeeper ? std::numeric_limits<qint64>::max()
                                                                    : deeper->depth * kDeeper);
    }
}

} // namespace zelvor
