/*
 * Collects times and failures under a benchmark's name and reduces the times to a median when
 * asked.
 */
#include "samples.h"

#include <algorithm>

namespace zelvor::bench {

void Samples::add(const QString& name, double seconds)
{
    m_seconds[name].push_back(seconds);
}

void Samples::fail(const QString& name, const QString& error)
{
    // try_emplace leaves an existing entry alone, so the first error stays.
    m_errors.try_emplace(name, error);
}

std::optional<double> Samples::medianMs(const QString& name) const
{
    const auto found = m_seconds.find(name);
    if (found == m_seconds.end() || found->second.empty())
        return std::nullopt;
    std::vector<double> times = found->second;
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    // Works on a copy because it reorders. For 4, 1, 3, 2 the middle is 3, the largest before it
    // 2, the median 2.5.
    std::nth_element(times.begin(), middle, times.end());
    double median = *middle;
    if (times.size() % 2 == 0)
        median = (median + *std::max_element(times.begin(), middle)) / 2;
    return median * 1000;
}

QString Samples::error(const QString& name) const
{
    const auto found = m_errors.find(name);
    return found == m_errors.end() ? QString() : found->second;
}

} // namespace zelvor::bench
