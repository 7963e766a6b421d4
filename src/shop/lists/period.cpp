#include "shop/lists/period.h"

#include "shop/values/dates.h"
#include "shop/values/textrows.h"
#include "store/store.h"

#include <QSqlRecord>

namespace zelvor {

namespace {

// Read after the shown columns, which the rows do not copy.
const QString kKeyColumn = QStringLiteral("period_datkey");
const QString kTextColumn = QStringLiteral("period_dat");
const QString kRowColumn = QStringLiteral("period_row");
constexpr int kHiddenColumns = 3;

bool inPeriod(const QSqlQuery& row, const DateFormat& dates, const PeriodQuery& period, int& unreadable)
{
    if (!row.value(kKeyColumn).isNull())
        return true; // the statement found it by its key
    const std::optional<QDate> date = dates.read(row.value(kTextColumn).toString());
    if (!date) {
        ++unreadable;
        return false;
    }
    return *date >= period.from && *date <= period.to;
}

} // namespace

PeriodRows rowsInPeriod(const Store& store, const DateFormat& dates, const PeriodQuery& period,
                        const std::function<void(const QSqlQuery& row)>& alsoRead)
{
    // Two searches, so that each uses an index that starts with the condition's columns and goes
    // on with the key (the engine would take one "or" of both for the condition alone).
    const QString condition = period.condition.isEmpty() ? QString() : period.condition + QStringLiteral(" and ");
    const QString select = QStringLiteral("select %1, datkey as %2, dat as %3, %4 as %5 from %6 where %7")
                               .arg(period.columns, kKeyColumn, kTextColumn, store.rowKey(period.table), kRowColumn,
                                    period.table, condition);
    QVariantList values = period.values;
    values << dateKey(period.from) << dateKey(period.to);
    values << period.values;
    QSqlQuery query = store.query(select + QStringLiteral("datkey between ? and ? union all ") + select +
                                      QStringLiteral("datkey is null order by %1").arg(kRowColumn),
                                  values);
    PeriodRows result;
    const int shown = query.record().count() - kHiddenColumns;
    result.rows.headers = columnNames(query).mid(0, shown);
    while (query.next()) {
        if (!inPeriod(query, dates, period, result.unreadable))
            continue;
        result.rows.rows << rowTexts(query, shown);
        if (alsoRead)
            alsoRead(query);
    }
    return result;
}

PeriodStatement periodStatement(const Store& store, const DateFormat& dates, const PeriodQuery& period)
{
    const QString condition = period.condition.isEmpty() ? QString() : period.condition + QStringLiteral(" and ");
    const QString rowKey = store.rowKey(period.table);
    QSqlQuery keyless = store.query(QStringLiteral("select %1 as %2, dat as %3 from %4 where %5datkey is null")
                                        .arg(rowKey, kRowColumn, kTextColumn, period.table, condition),
                                    period.values);
    PeriodStatement result;
    QStringList listed;
    while (keyless.next()) {
        const std::optional<QDate> date = dates.read(keyless.value(kTextColumn).toString());
        if (!date)
            ++result.unreadable;
        else if (*date >= period.from && *date <= period.to)
            listed << keyless.value(kRowColumn).toString();
    }
    QVariantList values = period.values;
    values << dateKey(period.from) << dateKey(period.to);
    QString inPeriod = QStringLiteral("datkey between ? and ?");
    if (!listed.isEmpty()) {
        // One bound text however many there are: a list of "?" would meet the engine's limit.
        inPeriod = QStringLiteral("(%1 or %2)").arg(inPeriod, store.inNumberList(rowKey));
        values << QStringLiteral("[%1]").arg(listed.join(QLatin1Char(',')));
    }
    result.rows = {period.columns, QStringLiteral("from ") + period.table, {condition + inPeriod, values},
                   {QStringLiteral("datkey"), rowKey}};
    // Once past the rows without a key, a page starts at the last key read and ends with the period.
    QVariantList later = period.values;
    later << dateKey(period.to);
    result.rows.later = Condition{condition + QStringLiteral("datkey <= ?"), later};
    return result;
}

} // namespace zelvor
