// Measures the counter's actions on generated shops of growing size, each beside a reference
// run on the same data, and writes the figures as a table and a CSV file.
#include "benchmain.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    return zelvor::bench::runBenchmark(argc, argv, {"zelvor-bench", "results.csv", true}, zelvor::bench::measurements());
}
