#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace zelvor {

class Grid;
class Messages;

// The file an exported list goes to, as the user picks it, proposed first; empty when they cancel.
using PickCsvFile = std::function<QString(QWidget* parent, const QString& proposed)>;
// Asks with the system's save dialog.
QString askForCsvFile(QWidget* parent, const QString& proposed);

// The name first proposed for a screen's export: "<screen>-<yyyy-MM-dd>.csv", the screen's title
// kept to what any file system takes.
QString proposedCsvName(const QString& screenTitle, const QDate& day);

// The file picked, with ".csv" added when the name has no extension of its own.
QString withCsvExtension(const QString& picked);

// Everything the grid shows, every page of a paged list included, as CSV headed by the headings it
// shows: the columns it hides (or shows at no width) and the empty fixed column left out.
QByteArray gridCsv(const Grid& grid);

// Gives every grid on the screen the context-menu entry "Export to CSV..." and the key Ctrl+E,
// which write gridCsv to the file picked; a file that cannot be written is said in a message.
void offerCsvExport(QWidget* screen, Messages& messages, PickCsvFile pick = askForCsvFile);

} // namespace zelvor
