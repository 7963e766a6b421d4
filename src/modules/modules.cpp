/*
 * Finds a module's shared library, loads it and looks up the entry through which the program calls
 * it. The first folder holding the file decides: if that file fails to load or lacks the entry,
 * later folders are not tried. Each failed step throws UserError, so a returned pointer is never
 * null, but it is untyped and the caller must cast it to the entry's true signature.
 */
#include "modules/modules.h"

#include "core/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zelvor {

namespace {

const QString kInstallAgain = QStringLiteral("Install ZELVOR again.");

QString foundIn(const QString& file, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        // A directory that happens to bear the module's name is passed over.
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace

QStringList moduleFolders()
{
    QStringList folders{QCoreApplication::applicationDirPath(), QStringLiteral(ZELVOR_MODULES_INSTALLED)};
#ifdef ZELVOR_MODULES_BUILT
    folders << QStringLiteral(ZELVOR_MODULES_BUILT);
#endif
    // Where two of the paths are the same, the folder is searched, and named in the error, only
    // once.
    folders.removeDuplicates();
    return folders;
}

QString moduleFileName(const QString& module)
{
    return module + QStringLiteral(".so");
}

QFunctionPointer moduleEntry(const QString& module, const char* entry, const QStringList& folders)
{
    const QString file = moduleFileName(module);
    const QString path = foundIn(file, folders);
    if (path.isEmpty())
        throw UserError(QStringLiteral("The program's file %1 is missing: it is in none of the folders %2. %3")
                            .arg(file, folders.join(QStringLiteral(", ")), kInstallAgain));
    // Never unloaded: what it made may live to the end of the run.
    QLibrary library(path);
    if (!library.load())
        throw UserError(QStringLiteral("The program's file %1 cannot be loaded: %2. %3")
                            .arg(path, library.errorString(), kInstallAgain));
    // The entry's name doubles as the check on the build: a module exporting a differently
    // numbered one resolves to null here.
    const QFunctionPointer found = library.resolve(entry);
    if (!found)
        throw UserError(QStringLiteral("The program's file %1 belongs to another version of ZELVOR. %2")
                            .arg(path, kInstallAgain));
    return found;
}

} // namespace zelvor
