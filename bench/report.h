#pragma once

#include "measurement.h"
#include "samples.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zelvor::bench {

// One line of the results: an action on one size, beside its reference.
struct ResultRow {
    QString action;
    QString size;
    std::optional<double> ms;
    QString reference;
    std::optional<double> referenceMs;
    std::optional<double> ratio;  // ms / referenceMs
    std::optional<double> growth; // ms on this size / ms on the small shop
    QString target;               // the limits that apply here, with met or NOT MET
    bool missed = false;
    QString error;
};

// The benchmark's name for an action on a size, and for its reference.
QString benchmarkName(const QString& size, const QString& key);
QString referenceName(const QString& size, const QString& key);

std::vector<ResultRow> resultRows(const std::vector<Measurement>& measured, const QStringList& sizes,
                                  const Samples& samples);
// The table for the terminal.
QString resultTable(const std::vector<ResultRow>& rows);
// The same figures as comma-separated values, with a header line.
QString resultCsv(const std::vector<ResultRow>& rows);

} // namespace zelvor::bench
