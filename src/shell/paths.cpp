/*
 * Decides which folder holds the shop's database and settings: the program's own folder for a
 * portable copy, the user's data folder for an installed one. thisProgramPlace() gathers the
 * facts, isInstalled() judges them, and chooseProgramFiles() makes sure the chosen folder exists
 * and can be written before returning it.
 */
#include "shell/paths.h"

#include "core/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace zelvor {

namespace {

// Folders shared by every program on the system: never a portable copy's own.
const QStringList kSystemProgramFolders = {
    QStringLiteral("/bin"),           QStringLiteral("/sbin"),      QStringLiteral("/usr/bin"),
    QStringLiteral("/usr/sbin"),      QStringLiteral("/usr/games"), QStringLiteral("/usr/local/bin"),
    QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/games"),
};

// Resolves symbolic links, so that /bin and /usr/bin compare equal where one links to the other.
// canonicalFilePath() is empty for a path that does not exist; the cleaned absolute path then
// stands in.
QString canonical(const QString& folder)
{
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : resolved;
}

// The slash keeps neighbours apart: /opt/zelvor2 does not lie under /opt/zelvor.
bool lies(const QString& folder, const QString& under)
{
    return folder == under || folder.startsWith(under + QLatin1Char('/'));
}

// What the install puts beside its bin/ folder: the desktop entry and the icon.
const QStringList kInstalledBeside = {
    QStringLiteral("share/applications/zelvor.desktop"),
    QStringLiteral("share/icons/hicolor/scalable/apps/zelvor.svg"),
    QStringLiteral("share/icons/hicolor/256x256/apps/zelvor.png"),
};

// A bin/ folder with the install's share/ files beside it, whatever prefix it was installed to.
bool liesInInstalledLayout(const QString& folder)
{
    // For /home/shop/app/bin the name is "bin" and the prefix /home/shop/app. One of the installed
    // files beside it is enough.
    const QFileInfo program(folder);
    if (program.fileName() != QLatin1String("bin"))
        return false;
    const QDir prefix(program.absolutePath());
    return std::any_of(kInstalledBeside.begin(), kInstalledBeside.end(),
                       [&](const QString& file) { return QFileInfo(prefix.filePath(file)).isFile(); });
}

void makeWritable(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw UserError(QStringLiteral("The folder %1 cannot be created, so ZELVOR has nowhere to keep the shop's "
                                       "database and settings. Make sure your home folder can be written.")
                            .arg(folder));
    // Tested separately, since mkpath() also succeeds for a folder that exists but is read-only.
    if (!QFileInfo(folder).isWritable())
        throw UserError(QStringLiteral("The folder %1 cannot be written, so ZELVOR cannot keep the shop's database "
                                       "and settings there. Copy the program folder to a place you can write, "
                                       "or install the program.")
                            .arg(folder));
}

} // namespace

bool isInstalled(const ProgramPlace& place)
{
    const QString folder = canonical(place.programFolder);
    const QString prefix = canonical(place.installPrefix);
    // An empty or root prefix would take every folder for an installed one.
    if (prefix != QLatin1String("/") && !place.installPrefix.isEmpty() && lies(folder, prefix))
        return true;
    if (liesInInstalledLayout(folder))
        return true;
    // Only the folder itself counts: a program in a subfolder of /usr/local/bin is not taken for
    // installed by this test.
    return std::any_of(kSystemProgramFolders.begin(), kSystemProgramFolders.end(),
                       [&](const QString& system) { return folder == canonical(system); });
}

ProgramFiles chooseProgramFiles(const ProgramPlace& place)
{
    const ProgramFiles files{isInstalled(place) ? place.userDataFolder : place.programFolder};
    makeWritable(files.folder);
    return files;
}

// Needs the QCoreApplication object, and its application name set beforehand, because the data
// folder's path is built from it.
ProgramPlace thisProgramPlace()
{
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            QStringLiteral(ZELVOR_INSTALL_PREFIX)};
}

} // namespace zelvor
