/*
 * Runs another program to its end, timing it and, on request, sampling its peak memory from
 * Linux's /proc while it runs. The same reader of status files serves this process's own peak. A
 * program that cannot be started throws, while one that ends badly is reported through its exit
 * code.
 */
#include "startup/processes.h"

#include "core/errors.h"

#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <spawn.h>
#include <thread>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace zelvor::bench {

ProcessRun runProcess(const QString& program, const QStringList& arguments, const QString& folder, WatchMemory watchMemory)
{
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // argv holds pointers into the strings of texts, so texts must stay unchanged until the spawn.
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(folder).constData());
    // Taken before the spawn, so the time includes creating the process.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw UserError(QStringLiteral("%1 cannot be started").arg(program));
    int status = 0;
    ProcessRun run;
    if (watchMemory == WatchMemory::No) {
        waitpid(pid, &status, 0);
    } else {
        // The engine's own count of a child's peak starts from this process's, which it shares until
        // the child's program is loaded: the child's own peak is read while it runs.
        const QString statusFile = QStringLiteral("/proc/%1/status").arg(pid);
        while (waitpid(pid, &status, WNOHANG) == 0) {
            // The largest sample is kept, since a child that has just ended reads as 0.
            run.peakMegabytes = std::max(run.peakMegabytes, peakMegabytesOf(statusFile));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    run.seconds = took.count();
    // A child ended by a signal has no exit code and gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double peakMegabytesSoFar()
{
    return peakMegabytesOf(QStringLiteral("/proc/self/status"));
}

double peakMegabytesOf(const QString& statusFile)
{
    QFile status(statusFile);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The value is in kB: 51200 kB becomes 50.
    const QRegularExpression peak(QStringLiteral("^VmHWM:\\s*(\\d+) kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch found = peak.match(QString::fromLatin1(status.readAll()));
    return found.hasMatch() ? found.captured(1).toDouble() / 1024.0 : 0;
}

} // namespace zelvor::bench
