#pragma once

#include "trial.h"

#include "store/engine.h"

#include <QString>
#include <vector>

namespace zelvor::bench {

// A growth target binds an action only when it takes longer than this on the size it names: a
// quicker one is met whatever its growth.
constexpr double kGrowthCountsAboveMs = 0.1;

// A limit a figure must stay within, on one size of shop on one engine.
struct Target {
    enum class Kind {
        Milliseconds, // the action's median time
        Ratio,        // the action's time over its reference's
        Growth,       // the action's time on this size over its time on the small shop
    };
    Kind kind;
    double limit;
    QString size;
    Engine engine = Engine::SQLite;
};

// One action the counter depends on, measured beside its reference.
struct Measurement {
    QString key;       // short name of the benchmark
    QString action;    // what the user does, as the table shows it
    QString reference; // what the action is divided by
    TrialMaker measured; // none while the action is not built yet: only its reference runs
    TrialMaker bare;
    std::vector<Target> targets = {};
    // Sizes it runs on; empty for every size.
    std::vector<QString> sizes = {};
};

// Every action measured, in the order of the table.
std::vector<Measurement> measurements();

} // namespace zelvor::bench
