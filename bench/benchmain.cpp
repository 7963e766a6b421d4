/*
 * Turns a command line into a measured run. The arguments become Options, each named shop size is
 * prepared on disk and, when asked, copied to a database server, then the measurements are
 * registered with Google Benchmark and run. The samples end as a table on stdout and a CSV file,
 * while progress and errors go to stderr. The server must be known before the shops are opened,
 * and server, shops and samples stay alive in one scope until the results are written.
 */
#include "benchmain.h"

#include "generator.h"
#include "measurement.h"
#include "ownserver.h"
#include "report.h"
#include "runner.h"
#include "servershop.h"
#include "shop.h"

#include "core/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zelvor;
using namespace zelvor::bench;

namespace {

// The member defaults are what an empty command line gets. data and csv stay empty until parse has
// read every argument, because the default of csv depends on data.
struct Options {
    QStringList sizes = {QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")};
    std::vector<Engine> engines = {Engine::SQLite};
    QString server; // a state file of scripts/test-server; empty for a server of the run's own
    QString data;
    QString csv;
    bool fresh = false;
    bool prepareOnly = false;
    RunLength length;
    // Holds pointers into argv and to a static array in runBenchmark, not copies, so what they
    // point to must outlive the options.
    std::vector<char*> benchmarkArguments; // what Google Benchmark reads (--benchmark_filter=...)
};

// A printf format whose single placeholder takes the program's name; kServerUsage has none and is
// printed as it stands.
const char* const kUsage =
    "usage: %s [--sizes=small,medium,large] [--data=FOLDER] [--csv=FILE] [--fresh] [--prepare-only]\n"
    "          [--min-time=SECONDS] [--repetitions=N] [--iterations=N] [--benchmark_...]\n"
    "sizes: tiny, small, medium, large. Shops are generated once into FOLDER (default: bench-data\n"
    "beside this program) and reused; --fresh generates them anew; --prepare-only stops there.\n";
const char* const kServerUsage =
    "          [--engine=sqlite|server|both] [--server=STATEFILE]\n"
    "server: each shop is also copied to a database server (the one scripts/test-server noted in\n"
    "STATEFILE, or else a throwaway one of the run's own) and measured there.\n";

// An unknown name gives nullopt, which makes parse refuse the command line.
std::optional<std::vector<Engine>> enginesNamed(const QString& name)
{
    if (name == QLatin1String("sqlite"))
        return std::vector<Engine>{Engine::SQLite};
    if (name == QLatin1String("server"))
        return std::vector<Engine>{Engine::Server};
    if (name == QLatin1String("both"))
        return std::vector<Engine>{Engine::SQLite, Engine::Server};
    return std::nullopt;
}

bool measures(const Options& options, Engine engine)
{
    return std::find(options.engines.begin(), options.engines.end(), engine) != options.engines.end();
}

std::optional<Options> parse(int argc, char* argv[], const BenchProgram& program, const QString& programFolder)
{
    Options options;
    options.benchmarkArguments.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // Takes everything after the first '=', so a value may hold one itself: --data=a=b gives
        // "a=b". Without any '=' the value is empty.
        const QString value = argument.section(QLatin1Char('='), 1);
        // An argument that matches no branch refuses the whole command line. The --engine= and
        // --server= branches also need program.serverShops, so a program without server shops
        // refuses them like any unknown argument. A count that is no number reads as 0:
        // --repetitions=x then gives 1 and --iterations=x gives 0.
        if (argument.startsWith(QLatin1String("--sizes=")))
            options.sizes = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (argument.startsWith(QLatin1String("--data=")))
            options.data = value;
        else if (argument.startsWith(QLatin1String("--csv=")))
            options.csv = value;
        else if (argument.startsWith(QLatin1String("--engine=")) && program.serverShops && enginesNamed(value))
            options.engines = *enginesNamed(value);
        else if (argument.startsWith(QLatin1String("--server=")) && program.serverShops)
            options.server = value;
        else if (argument == QLatin1String("--fresh"))
            options.fresh = true;
        else if (argument == QLatin1String("--prepare-only"))
            options.prepareOnly = true;
        else if (argument.startsWith(QLatin1String("--min-time=")))
            options.length.minSeconds = value.toDouble();
        else if (argument.startsWith(QLatin1String("--repetitions=")))
            options.length.repetitions = std::max(1, value.toInt());
        else if (argument.startsWith(QLatin1String("--iterations=")))
            options.length.iterations = std::max(0, value.toInt());
        else if (argument.startsWith(QLatin1String("--benchmark_")))
            options.benchmarkArguments.push_back(argv[i]);
        else
            return std::nullopt;
    }
    // Checked here because openShops dereferences the result of findShopSize without testing it.
    for (const QString& size : options.sizes) {
        if (!findShopSize(size))
            return std::nullopt;
    }
    // Waits until the loop is over, so the order of --data and --csv does not matter. With
    // --data=/tmp/b alone, the figures go to /tmp/b/ plus the program's resultsFile.
    if (options.data.isEmpty())
        options.data = programFolder + QStringLiteral("/bench-data");
    if (options.csv.isEmpty())
        options.csv = options.data + QLatin1Char('/') + QLatin1String(program.resultsFile);
    return options;
}

// The server the shops are copied to: the one named, or one started for this run.
struct BenchServer {
    // Null when a state file was named or no server is measured.
    std::unique_ptr<OwnServer> own;
    ServerAddress address;
};

// Without the server engine it returns an empty BenchServer and starts nothing; openShops then
// never uses the address.
BenchServer serverFor(const Options& options)
{
    BenchServer server;
    if (!measures(options, Engine::Server))
        return server;
    QString stateFile = options.server;
    if (stateFile.isEmpty()) {
        std::fprintf(stderr, "Starting a throwaway database server for this run\n");
        server.own = std::make_unique<OwnServer>(options.data + QStringLiteral("/server.state"));
        stateFile = server.own->stateFile();
    }
    server.address = serverFromStateFile(stateFile);
    return server;
}

// The copy is taken from the shop's SQLite folder, so prepareShop must have finished with that
// folder first.
std::unique_ptr<Shop> serverShop(const Options& options, const ServerAddress& server, const ShopSize& size,
                                 const ShopFolder& folder)
{
    const QString database = serverShopName(size);
    std::fprintf(stderr, "Preparing the %s shop on the server %s as %s\n", qPrintable(size.name),
                 qPrintable(server.described()), qPrintable(database));
    const ServerShop copy = prepareServerShop(server, database, folder, size, options.fresh, terminalProgress(size.name));
    if (copy.copied)
        std::fprintf(stderr, "  copied in %.1f s\n", copy.preparedSeconds);
    return std::make_unique<Shop>(size, folder, copy.address);
}

// Per size, its SQLite shop and then its copy on the server, as the engines asked for.
std::vector<std::unique_ptr<Shop>> openShops(const Options& options, const ServerAddress& server)
{
    std::vector<std::unique_ptr<Shop>> shops;
    for (const QString& name : options.sizes) {
        const ShopSize size = *findShopSize(name);
        std::fprintf(stderr, "Preparing the %s shop in %s\n", qPrintable(name), qPrintable(options.data));
        // Runs even when only the server is measured, since the server's copy is made from this
        // folder.
        const ShopFolder folder = prepareShop(options.data, size, options.fresh, terminalProgress(name));
        if (folder.generated || folder.upgraded)
            std::fprintf(stderr, "  %s in %.1f s\n", folder.generated ? "generated" : "upgraded to the new schema",
                         folder.preparedSeconds);
        if (measures(options, Engine::SQLite))
            shops.push_back(std::make_unique<Shop>(size, folder));
        if (measures(options, Engine::Server))
            shops.push_back(serverShop(options, server, size, folder));
    }
    return shops;
}

// Replaces the figures of an earlier run. It creates no folder, so a --csv path into a missing one
// gives false.
bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

} // namespace

namespace zelvor::bench {

// Exit codes: 2 for a refused command line; 1 for a UserError, an unwritable CSV file or a result
// row with an error; 0 otherwise, also after --prepare-only.
int runBenchmark(int argc, char* argv[], const BenchProgram& program, const std::vector<Measurement>& measured)
{
    const std::optional<Options> parsed = parse(argc, argv, program, QCoreApplication::applicationDirPath());
    if (!parsed) {
        std::fprintf(stderr, kUsage, program.name);
        if (program.serverShops)
            std::fputs(kServerUsage, stderr);
        return 2;
    }
    Options options = *parsed;
    // A writable array, because Initialize takes char pointers and a string literal does not
    // convert to one; static, so the pointer stays valid.
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    // Matches the flag with any value, so --benchmark_enable_random_interleaving=false on the
    // command line also keeps the program's own setting out.
    const bool interleavingAsked =
        std::any_of(options.benchmarkArguments.begin(), options.benchmarkArguments.end(), [](const char* argument) {
            return QByteArray(argument).startsWith("--benchmark_enable_random_interleaving");
        });
    if (program.interleaved && !interleavingAsked)
        options.benchmarkArguments.push_back(interleaving);
    // Google Benchmark sees only argv[0] and the --benchmark_ arguments; parse has taken the rest.
    int benchmarkArgc = int(options.benchmarkArguments.size());
    benchmark::Initialize(&benchmarkArgc, options.benchmarkArguments.data());
    try {
        // Comes before serverFor, whose state file path lies in this folder.
        QDir().mkpath(options.data);
        // Declared before the shops so that it is destroyed after them: a shop on the run's own
        // server goes before that server does.
        const BenchServer server = serverFor(options);
        const std::vector<std::unique_ptr<Shop>> shops = openShops(options, server.address);
        if (options.prepareOnly)
            return 0;
        // Handed over empty at registration and read by resultRows only after the benchmarks have
        // run.
        Samples samples;
        registerBenchmarks(shops, measured, options.length, samples);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        const std::vector<ResultRow> rows = resultRows(measured, options.sizes, options.engines, samples);
        std::fputs(qPrintable(QStringLiteral("\n") + resultTable(rows)), stdout);
        if (!writeFile(options.csv, resultCsv(rows))) {
            std::fprintf(stderr, "The results cannot be written to %s\n", qPrintable(options.csv));
            return 1;
        }
        std::fprintf(stdout, "\nFigures in milliseconds (medians); written to %s\n", qPrintable(options.csv));
        // A failed measurement does not hold back the others' figures: table and CSV are complete
        // by now, and only the exit code changes.
        const bool failed = std::any_of(rows.begin(), rows.end(), [](const ResultRow& row) { return !row.error.isEmpty(); });
        return failed ? 1 : 0;
    } catch (const zelvor::UserError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
}

} // namespace zelvor::bench
