// One counter of a many-counter test as a process of its own, as a shop's counters are: it keys
// the given number of actions on the shop file and prints its tally, a line each:
// "actions N", "renumbered N", and "failure <text>" for each action refused.
#include "support/racingcounter.h"

#include <QCoreApplication>
#include <cstdio>

using namespace zelvor;
using namespace zelvor::test;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: %s <shop file> <counter number> <seed> <actions>\n", argv[0]);
        return 2;
    }
    try {
        const Store store(args.at(1));
        const Tally tally = runCounter(store, args.at(2).toInt(), args.at(3).toUInt(), args.at(4).toInt());
        std::printf("actions %d\nrenumbered %d\n", tally.actions, tally.renumbered);
        for (const QString& failure : tally.failures)
            std::printf("failure %s\n", qPrintable(QString(failure).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    } catch (const UserError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}
