// Measures the program's start-up on generated shops of growing size, beside a bare window shown.
#include "benchmain.h"
#include "startup/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // start-up is measured without a display
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return zelvor::bench::runBenchmark(argc, argv, {"zelvor-bench-startup", "startup-results.csv"},
                                       zelvor::bench::startUpMeasurements());
}
