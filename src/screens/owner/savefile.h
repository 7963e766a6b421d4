#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zelvor {

// Asks where to save a file, then hands the path to `save`; nothing happens when the user
// cancels. The default asks with the system's save dialog, which opens over parent and lets the
// program run on meanwhile.
using SaveFileAsker =
    std::function<void(QWidget* parent, const QString& title, const QString& filter, std::function<void(const QString&)> save)>;
void askWhereToSave(QWidget* parent, const QString& title, const QString& filter,
                    std::function<void(const QString&)> save);

} // namespace zelvor
