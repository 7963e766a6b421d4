// Measures the program's start-up on generated shops of growing size, beside a bare window shown.
#include "benchmain.h"
#include "startup/programtrials.h"
#include "startup/startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    // The plain copy a reference is timed by: made by a process of its own, since a descriptor of
    // the bench's own on the shop file, closed, would take its connection's locks on the file with
    // it. Prints the copy's milliseconds.
    if (argc == 4 && qstrcmp(argv[1], "--plain-copy") == 0) {
        QElapsedTimer took;
        took.start();
        if (!QFile::copy(QFile::decodeName(argv[2]), QFile::decodeName(argv[3])))
            return 1;
        std::printf("%.6f\n", double(took.nsecsElapsed()) / 1e6);
        return 0;
    }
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
