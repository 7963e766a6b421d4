#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QWidget;

namespace zelvor {

class Grid;
class Messages;

// The file an exported list goes to, as the user picks it; empty when they cancel.
using PickCsvFile = std::function<QString(QWidget* parent)>;
// Asks with the system's save dialog.
QString askForCsvFile(QWidget* parent);

// Everything the grid shows, every page of a paged list included, as CSV headed by its column
// headings; the empty fixed column left out.
QByteArray gridCsv(const Grid& grid);

// Gives every grid on the screen the context-menu entry "Export to CSV..." and the key Ctrl+E,
// which write gridCsv to the file picked; a file that cannot be written is said in a message.
void offerCsvExport(QWidget* screen, Messages& messages, PickCsvFile pick = askForCsvFile);

} // namespace zelvor
