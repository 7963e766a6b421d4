#pragma once

#include "measurement.h"

#include <vector>

namespace zelvor::bench {

// Start-up beside what showing the Sales screen alone costs: the program's own window, measured
// apart from the counter's actions as it needs a GUI.
std::vector<Measurement> startUpMeasurements();

} // namespace zelvor::bench
