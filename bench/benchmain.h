#pragma once

#include "measurement.h"

#include <vector>

namespace zelvor::bench {

// A benchmark program: its name, the file its figures go to in the data folder by default, and
// whether it measures the shops on a database server too when asked (--engine).
struct BenchProgram {
    const char* name;
    const char* resultsFile;
    bool serverShops = false;
};

// Runs the measurements on the shops the command line names, generating them when needed, and
// writes the figures as a table and a CSV file. Returns the program's exit code. Needs an
// application object.
int runBenchmark(int argc, char* argv[], const BenchProgram& program, const std::vector<Measurement>& measured);

} // namespace zelvor::bench
