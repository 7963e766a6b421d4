#pragma once

#include <QByteArray>
#include <QStringView>

namespace zelvor {

// Writes text as UTF-8 into out, in place of what it held, keeping out's memory for the next
// text: the same bytes as QString::toUtf8 (a lone surrogate as '?'), without a new array each time.
void writeUtf8(QByteArray& out, QStringView text);

} // namespace zelvor
