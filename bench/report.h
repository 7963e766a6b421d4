#pragma once

#include "measurement.h"
#include "samples.h"

#include "store/engine.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zelvor::bench {

// One line of the results: an action on one size of shop on one engine, beside its reference.
struct ResultRow {
    QString action;
    QString size;
    Engine engine = Engine::SQLite;
    std::optional<double> ms;
    QString reference;
    std::optional<double> referenceMs;
    std::optional<double> ratio;  // ms / referenceMs
    std::optional<double> growth; // ms on this size / ms on the small shop of the same engine
    QString target;               // the limits that apply here, with met or NOT MET
    bool missed = false;
    QString error;
};

// "sqlite" or "server", as the table, the CSV file and the benchmark names show an engine.
QString engineLabel(Engine engine);

// The benchmark's name for an action on a size, and for its reference: "<size>/<key>" on the
// file, "server/<size>/<key>" on the server.
QString benchmarkName(Engine engine, const QString& size, const QString& key);
QString referenceName(Engine engine, const QString& size, const QString& key);

// Per action and size, one row per engine, so that the server's figure stands under the file's.
std::vector<ResultRow> resultRows(const std::vector<Measurement>& measured, const QStringList& sizes,
                                  const std::vector<Engine>& engines, const Samples& samples);
// The table for the terminal.
QString resultTable(const std::vector<ResultRow>& rows);
// The same figures as comma-separated values, with a header line.
QString resultCsv(const std::vector<ResultRow>& rows);

} // namespace zelvor::bench
