#pragma once

#include "measurement.h"
#include "samples.h"

#include <memory>
#include <vector>

namespace zelvor::bench {

class Shop;

// How long and how often each benchmark runs.
struct RunLength {
    double minSeconds = 0.2; // per repetition
    int repetitions = 3;
    int iterations = 0; // a fixed count per repetition instead of minSeconds; 0 for none
};

// Registers every measurement, and its reference, on every shop with Google Benchmark;
// each timed step is recorded in samples under the benchmark's name.
void registerBenchmarks(const std::vector<std::unique_ptr<Shop>>& shops, const std::vector<Measurement>& measured,
                        const RunLength& length, Samples& samples);

} // namespace zelvor::bench
