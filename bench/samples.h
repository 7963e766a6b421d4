#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace zelvor::bench {

// The time of every timed step, by benchmark name, and the first failure of each.
class Samples {
public:
    void add(const QString& name, double seconds);
    void fail(const QString& name, const QString& error);

    // The median of the name's times, in milliseconds.
    std::optional<double> medianMs(const QString& name) const;
    QString error(const QString& name) const;

private:
    std::map<QString, std::vector<double>> m_seconds;
    std::map<QString, QString> m_errors;
};

} // namespace zelvor::bench
