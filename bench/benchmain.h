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
    // Every benchmark's repetitions run mixed at random with the others' (unless the command line
    // says otherwise), so that a change in the machine's load during the run moves a figure and
    // its reference alike instead of only the one measured in that block.
    bool interleaved = false;
};

// Runs the measurements on the shops the command line names, generating them when needed, and
// writes the figures as a table and a CSV file. Returns the program's exit code. Needs an
// application object.
int runBenchmark(int argc, char* argv[], const BenchProgram& program, const std::vector<Measurement>& measured);

} // namespace zelvor::bench
