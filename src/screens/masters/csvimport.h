#pragma once

#include "shop/masters/masterimport.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace zelvor {

struct AppContext;

// The CSV file to import, as the user picks it; empty when they cancel.
using PickCsvToImport = std::function<QString(QWidget* parent)>;
// Asks with the system's open dialog.
QString askForCsvToImport(QWidget* parent);

// Shows, over parent, what importing the CSV file at path into the master would add and which
// rows it refuses, with their lines. Its Import adds the rows, all of them in one transaction,
// and is offered only when no row is refused. Opened, not yet answered.
QDialog* previewImport(AppContext& context, Master master, const QString& path, QWidget* parent);

// Gives a master's screen the key Ctrl+I: the file to import, then its preview.
void offerCsvImport(QWidget* screen, AppContext& context, Master master, PickCsvToImport pick = askForCsvToImport);

} // namespace zelvor
