#pragma once

#include <QString>
#include <QStringList>

namespace zelvor::bench {

// A program run to its end as a process of its own.
struct ProcessRun {
    double seconds = 0;       // from its start to its end
    double peakMegabytes = 0; // its largest resident memory
    int exitCode = -1;
};

// Runs the program with the arguments in the folder and waits for it; the environment is this one's.
// Watching its memory (reading it now and then while it runs) costs the run some time.
enum class WatchMemory { No, Yes };
ProcessRun runProcess(const QString& program, const QStringList& arguments, const QString& folder,
                      WatchMemory watchMemory = WatchMemory::No);

// This process's largest resident memory so far, and a process's by its status file
// (/proc/<pid>/status), in megabytes; 0 where it cannot be read.
double peakMegabytesSoFar();
double peakMegabytesOf(const QString& statusFile);

} // namespace zelvor::bench
