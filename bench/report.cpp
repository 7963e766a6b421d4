/*
 * Turns the collected samples into result rows and prints these as an aligned table or as CSV.
 * Each row looks up the medians of an action and its reference by benchmark name, derives ratio
 * and growth from them, and is then judged against the targets for its size and engine. Figures
 * stay optional all the way, so a missing one shows as a gap and not as zero. The names must be
 * built by the functions here, because the same names are used when the samples are recorded.
 */
#include "report.h"

#include <algorithm>

namespace zelvor::bench {

namespace {

// Growth is measured against the shop of this name; without samples from it there is no growth
// figure.
const QString kSmall = QStringLiteral("small");

// A missing figure becomes a dash, which keeps the table's column visibly filled.
QString figure(const std::optional<double>& value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals) : QStringLiteral("-");
}

// A missing side gives no quotient, and neither does a bottom of zero or less, which would give an
// infinite or senseless ratio. 3 ms over 1.5 ms gives 2.
std::optional<double> quotient(const std::optional<double>& top, const std::optional<double>& bottom)
{
    if (!top || !bottom || *bottom <= 0)
        return std::nullopt;
    return *top / *bottom;
}

// "<= 5 ms: met", one per limit that applies to the row.
void judge(ResultRow& row, const std::vector<Target>& targets)
{
    // Stays empty when no target applies, which leaves the target column blank and the row not
    // missed.
    QStringList verdicts;
    for (const Target& target : targets) {
        // Both must match: a limit set for SQLite says nothing about the server's row for the same
        // size.
        if (target.size != row.size || target.engine != row.engine)
            continue;
        std::optional<double> value;
        QString limit;
        switch (target.kind) {
        case Target::Kind::Milliseconds:
            value = row.ms;
            limit = QStringLiteral("<= %1 ms").arg(target.limit);
            break;
        case Target::Kind::Ratio:
            value = row.ratio;
            limit = QStringLiteral("ratio <= %1").arg(target.limit);
            break;
        case Target::Kind::Growth:
            value = row.growth;
            limit = QStringLiteral("growth <= %1").arg(target.limit);
            break;
        }
        // Below that a growth is the timer's and the processor cache's, not the data's.
        const bool tooQuickToGrow = target.kind == Target::Kind::Growth && row.ms && *row.ms <= kGrowthCountsAboveMs;
        // A missing value never meets a limit, not even for a quick action. With a limit of 1.2, a
        // growth of 3 at 0.08 ms is met because the time is under the threshold, while the same
        // growth at 5 ms is not.
        const bool met = value && (*value <= target.limit || tooQuickToGrow);
        // Once set it stays set, so one missed limit marks the row whatever the later ones say.
        row.missed = row.missed || !met;
        // The order matters: the value is read only after it is known to exist. A met value above
        // its limit can only be a growth excused for its short time, and the verdict says so.
        const QString verdict = !value ? QStringLiteral(": not measured")
                                : !met ? QStringLiteral(": NOT MET")
                                : *value > target.limit ? QStringLiteral(": met (counts above %1 ms)").arg(kGrowthCountsAboveMs)
                                                        : QStringLiteral(": met");
        verdicts << limit + verdict;
    }
    row.target = verdicts.join(QStringLiteral("; "));
}

// A missing figure leaves the field empty, where the table shows a dash. The number is written
// with a point whatever the locale, so it needs no quoting.
QString csvFigure(const std::optional<double>& value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals) : QString();
}

// Quotes a field only when it holds a comma or a quote, and doubles the quotes inside: the "S"
// list becomes "the ""S"" list" when the text is: the "S" list.
QString csvField(QString text)
{
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

} // namespace

QString engineLabel(Engine engine)
{
    return engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("server");
}

// SQLite names carry no engine, so "large/recall" is the file's figure and "server/large/recall"
// the server's.
QString benchmarkName(Engine engine, const QString& size, const QString& key)
{
    const QString name = size + QLatin1Char('/') + key;
    return engine == Engine::SQLite ? name : engineLabel(engine) + QLatin1Char('/') + name;
}

QString referenceName(Engine engine, const QString& size, const QString& key)
{
    return benchmarkName(engine, size, key) + QStringLiteral("/reference");
}

std::vector<ResultRow> resultRows(const std::vector<Measurement>& measured, const QStringList& sizes,
                                  const std::vector<Engine>& engines, const Samples& samples)
{
    std::vector<ResultRow> rows;
    for (const Measurement& measurement : measured) {
        for (const QString& size : sizes) {
            // An empty list of sizes means no restriction, so it must be tested before the search,
            // which would find nothing in it.
            if (!measurement.sizes.empty() &&
                std::find(measurement.sizes.begin(), measurement.sizes.end(), size) == measurement.sizes.end())
                continue;
            for (const Engine engine : engines) {
                ResultRow row;
                row.action = measurement.action;
                row.size = size;
                row.engine = engine;
                // Empty when nothing was recorded under this name, as for an action that has only
                // its reference.
                row.ms = samples.medianMs(benchmarkName(engine, size, measurement.key));
                row.reference = measurement.reference;
                row.referenceMs = samples.medianMs(referenceName(engine, size, measurement.key));
                row.ratio = quotient(row.ms, row.referenceMs);
                // Divides by the same action on the same engine, so on the small shop itself
                // growth comes out as 1 when its time is above zero.
                row.growth = quotient(row.ms, samples.medianMs(benchmarkName(engine, kSmall, measurement.key)));
                row.error = samples.error(benchmarkName(engine, size, measurement.key));
                // The action's own error comes first; the reference's is shown only when the
                // action has none.
                if (row.error.isEmpty())
                    row.error = samples.error(referenceName(engine, size, measurement.key));
                // Judging reads the figures and the size and engine set above, so it has to come
                // last.
                judge(row, measurement.targets);
                rows.push_back(row);
            }
        }
    }
    return rows;
}

QString resultTable(const std::vector<ResultRow>& rows)
{
    // The header and the rows share this format and must use the same widths. A negative width
    // aligns to the left, a positive one to the right; longer text is not cut and pushes the rest
    // along.
    const QString format = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8  %9\n");
    QString table = format.arg(QStringLiteral("action"), -42)
                        .arg(QStringLiteral("size"), -6)
                        .arg(QStringLiteral("engine"), -6)
                        .arg(QStringLiteral("ms"), 10)
                        .arg(QStringLiteral("reference"), -34)
                        .arg(QStringLiteral("ref ms"), 10)
                        .arg(QStringLiteral("ratio"), 7)
                        .arg(QStringLiteral("growth"), 7)
                        .arg(QStringLiteral("target"));
    // An error takes the place of the verdicts in the last column; the CSV keeps both.
    for (const ResultRow& row : rows) {
        table += format.arg(row.action, -42)
                     .arg(row.size, -6)
                     .arg(engineLabel(row.engine), -6)
                     .arg(figure(row.ms, 3), 10)
                     .arg(row.reference, -34)
                     .arg(figure(row.referenceMs, 3), 10)
                     .arg(figure(row.ratio, 2), 7)
                     .arg(figure(row.growth, 2), 7)
                     .arg(row.error.isEmpty() ? row.target : QStringLiteral("FAILED: ") + row.error);
    }
    return table;
}

QString resultCsv(const std::vector<ResultRow>& rows)
{
    // The column order must match the list of fields below, which is joined by position.
    QString csv = QStringLiteral("action,size,engine,ms,reference,reference_ms,ratio,growth_from_small,target,error\n");
    for (const ResultRow& row : rows) {
        const QStringList fields = {csvField(row.action),    row.size,
                                    engineLabel(row.engine), csvFigure(row.ms, 4),
                                    csvField(row.reference), csvFigure(row.referenceMs, 4),
                                    csvFigure(row.ratio, 3), csvFigure(row.growth, 3),
                                    csvField(row.target),    csvField(row.error)};
        csv += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return csv;
}

} // namespace zelvor::bench
