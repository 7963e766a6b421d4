/*
 * Registers an action and its reference as separate benchmarks for each shop, and runs them by
 * timing one part of each trial by hand. Registration only stores closures; the benchmark library
 * calls them later, so the shops and samples passed in must still exist then. Each iteration goes
 * through before, timed and after, and only the middle step is on the clock. Times and errors go
 * into the samples under the benchmark's name, where the report finds them.
 */
#include "runner.h"

#include "report.h"
#include "shop.h"

#include "core/errors.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace zelvor::bench {

namespace {

void runTrial(benchmark::State& state, const TrialMaker& make, Shop& shop, const QString& name, Samples& samples)
{
    try {
        // Made inside the try block, so an error during preparation is recorded like one in the
        // run.
        Trial trial = make(shop);
        for (auto _ : state) {
            trial.before();
            // A steady clock can't jump when the system time is set during a run.
            const auto start = std::chrono::steady_clock::now();
            trial.timed();
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            // The library gets the measured wall time even when the trial supplies a figure of its
            // own for the samples. Such a figure is in milliseconds: 250 is stored as 0.25.
            state.SetIterationTime(took.count());
            // Samples are kept in seconds and shown in thousandths of them, as a figure is shown.
            samples.add(name, trial.figure ? trial.figure() / 1000 : took.count());
            trial.after();
        }
        trial.finish();
    } catch (const UserError& error) {
        // The samples keep the error for the report, and the library is told as well so that it
        // marks the benchmark as failed.
        samples.fail(name, error.text());
        state.SkipWithError(qPrintable(error.text()));
    }
}

void add(const QString& name, const TrialMaker& make, Shop& shop, const RunLength& length, Samples& samples)
{
    // The name and maker are copied into the closure; the shop and samples are only referenced.
    benchmark::internal::Benchmark* benchmark = benchmark::RegisterBenchmark(
        name.toStdString().c_str(),
        [make, &shop, name, &samples](benchmark::State& state) { runTrial(state, make, shop, name, samples); });
    // Manual time makes the library use the times set in each iteration, which leaves out before
    // and after.
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(length.repetitions);
    benchmark->ReportAggregatesOnly(length.repetitions > 1);
    // A fixed number of iterations replaces the minimum time; zero leaves the count to the
    // library.
    if (length.iterations > 0)
        benchmark->Iterations(length.iterations);
    else
        benchmark->MinTime(length.minSeconds);
}

} // namespace

void registerBenchmarks(const std::vector<std::unique_ptr<Shop>>& shops, const std::vector<Measurement>& measured,
                        const RunLength& length, Samples& samples)
{
    for (const Measurement& measurement : measured) {
        for (const auto& shop : shops) {
            const QString size = shop->size.name;
            if (!measurement.sizes.empty() &&
                std::find(measurement.sizes.begin(), measurement.sizes.end(), size) == measurement.sizes.end())
                continue;
            // An action without a maker is skipped, but its reference still runs.
            if (measurement.measured)
                add(benchmarkName(shop->engine(), size, measurement.key), measurement.measured, *shop, length, samples);
            add(referenceName(shop->engine(), size, measurement.key), measurement.bare, *shop, length, samples);
        }
    }
}

} // namespace zelvor::bench
