// Measures the program's start-up on generated shops of growing size, beside a bare window shown.
#include "benchmain.h"
#include "startup/programtrials.h"
#include "startup/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // start-up is measured without a display
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Run by the benchmark as a process of its own, so that its memory is the program's alone.
    const QString probe = QStringLiteral("--memory-probe=");
    if (argc == 3 && QString::fromLocal8Bit(argv[1]).startsWith(probe))
        return zelvor::bench::runMemoryProbe(QString::fromLocal8Bit(argv[1]).mid(probe.size()),
                                             QString::fromLocal8Bit(argv[2]).section(QLatin1Char('='), 1));
    return zelvor::bench::runBenchmark(argc, argv, {"zelvor-bench-startup", "startup-results.csv", false, true},
                                       zelvor::bench::startUpMeasurements());
}
