#pragma once

#include <functional>

namespace zelvor::bench {

class Shop;

// One measured step, run once per benchmark iteration: only `timed` is timed. `before` sets up
// (a voucher to cancel, the text typed), `after` puts the shop back as it was, so a reused
// database stays the same from run to run.
struct Trial {
    std::function<void()> before = [] {};
    std::function<void()> timed;
    std::function<void()> after = [] {};
    // What the step is recorded as when not its time: a figure in the row's own unit (megabytes,
    // milliseconds per gigabyte), read after `timed`.
    std::function<double()> figure = {};
    // Once the run is over: puts back what an unfinished cycle of steps left (a voucher half keyed).
    std::function<void()> finish = [] {};
};

// Makes the trial of one action on one shop; called once per benchmark run.
using TrialMaker = std::function<Trial(Shop&)>;

} // namespace zelvor::bench
