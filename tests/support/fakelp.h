#pragma once

#include <QByteArray>
#include <QString>

namespace zelvor::test {

// A stand-in for the lp command, written into folder: it runs `before` (shell lines of the
// test's own, such as a sleep or a refusal), then keeps its arguments in `received`.args and
// its input in `received`. Returns its path.
QString fakeLp(const QString& folder, const QString& received, const QByteArray& before = {});

} // namespace zelvor::test
