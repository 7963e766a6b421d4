#pragma once

#include <QList>
#include <QKeySequence>

class QWidget;

namespace zelvor {

// Alt and a letter presses one button only. Where two buttons of a screen share a letter, the first
// keeps it and a later one takes the first letter of its caption that no other button and no menu
// title (taken) uses, and its caption underlines that letter instead. A button with no such letter
// is left without a key and without an underline.
void separateAccessKeys(QWidget& screen, const QList<QKeySequence>& taken);

// Alt and the letter after "&" in a caption; empty when it has none.
QKeySequence accessKey(const QString& caption);

} // namespace zelvor
