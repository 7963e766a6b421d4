#pragma once

#include <QProcess>
#include <QString>
#include <memory>

namespace zelvor::test {

// Another counter on the shop file at path, as a process of its own, begun saving (a company
// "OTHER COUNTER", code OTH) by the time it is returned, and holding the file for holdMs before it
// commits and ends; none when it could not begin.
std::unique_ptr<QProcess> otherCounterSaving(const QString& path, int holdMs);

} // namespace zelvor::test
