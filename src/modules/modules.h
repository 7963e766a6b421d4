#pragma once

#include <QString>
#include <QStringList>

namespace zelvor {

// The folders the program's modules are looked for in, in turn: beside the program, where the
// program is installed, and (in a build that is not a package) the build tree it came from.
QStringList moduleFolders();

// The file a module is kept in: zelvor-charts.so for "zelvor-charts".
QString moduleFileName(const QString& module);

// Loads a module of the program from the first of folders that holds it, and returns its entry.
// A module stays loaded to the end of the run. Throws UserError naming the file and saying why it
// cannot be used: missing, not loadable (a library it needs is not installed), or built for
// another version of the program (its entry is not there).
QFunctionPointer moduleEntry(const QString& module, const char* entry, const QStringList& folders = moduleFolders());

} // namespace zelvor
