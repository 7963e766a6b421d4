/*
 * Runs the shop's table commands without a window: the arguments pick a command, the command opens
 * the shop through openShop, and what it did comes back as a CommandOutcome for the caller to
 * print. Misused arguments give exit code 2 and the usage text. In export and import a UserError
 * thrown at any depth becomes exit code 1 with its text. Only the progress of a long run bypasses
 * the outcome, going out through say while the work is under way.
 */
#include "shell/tablecommands.h"

#include "shell/databaselock.h"
#include "shell/passwordcommand.h"
#include "shell/ownerprompt.h"
#include "shell/servercopy.h"
#include "shell/settings.h"
#include "shop/masters/masterimport.h"
#include "shop/upkeep/tableexport.h"
#include "store/database.h"
#include "core/errors.h"

#include <QFile>
#include <QSaveFile>

namespace zelvor {

namespace {

const QString kExport = QStringLiteral("--export");
const QString kImport = QStringLiteral("--import");
const QString kCopyToServer = QStringLiteral("--copy-to-server");
const QString kSetServerPassword = QStringLiteral("--set-server-password");

QString usage()
{
    return QStringLiteral("usage: zelvor --export TABLE FILE  (TABLE one of %1)\n"
                          "       zelvor --import products|parties|companies FILE\n"
                          "       zelvor --copy-to-server\n"
                          "       zelvor --set-server-password   (the password from the terminal or standard input)\n")
        .arg(exportableTables().join(QStringLiteral(", ")));
}

CommandOutcome exportTable(const ProgramFiles& files, const QString& table, const QString& path)
{
    // The whole CSV is built in memory before the target is opened, and QSaveFile replaces the
    // target only at commit. A failed read or a short write therefore leaves an earlier file of
    // that name as it was.
    const QByteArray csv = tableCsv(*openShop(files), table);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        throw UserError(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    return {0, QStringLiteral("%1 written to %2.\n").arg(table, path), {}};
}

// A line for each tenth of a long file, so that a long import shows it is moving.
ImportProgress progressLines(const QString& name, const std::function<void(const QString&)>& say)
{
    constexpr qsizetype kLongFile = 1000;
    // The lambda is mutable because said carries the last tenth reported from call to call. With
    // 2500 rows, 249 checked gives tenth 0 and no line, 250 gives 1 and a line, and further calls
    // stay quiet until 500. The max keeps an empty file from dividing by zero.
    return [name, say, said = qsizetype(0)](qsizetype checked, qsizetype rows) mutable {
        const qsizetype tenth = checked * 10 / std::max<qsizetype>(rows, 1);
        if (rows < kLongFile || tenth <= said)
            return;
        said = tenth;
        say(QStringLiteral("%1: %2 of %3 rows checked\n").arg(name).arg(checked).arg(rows));
    };
}

CommandOutcome importMasterFile(const ProgramFiles& files, const QString& name, const QString& path,
                                const std::function<void(const QString&)>& say)
{
    // The name is settled before the file, the lock or the database is touched, so a mistyped one
    // costs nothing but the usage text.
    const std::optional<Master> master = masterNamed(name);
    if (!master)
        return {2, {}, usage()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    // The program's closing backup would miss rows added while it has the file open.
    std::unique_ptr<LockFile> lock;
    if (!loadSettings(files.settings()).onServer() && QFile::exists(files.database()))
        lock = lockForCommand(files.lock(), files.database(), QStringLiteral("zelvor --import"));
    // Declared after lock, so it is destroyed first: the database is closed before the lock is let
    // go, on a throw as well.
    const std::unique_ptr<Store> store = openShop(files);
    requireOwnerAtPrompt(*store, terminalPrompter(), QStringLiteral("import the masters"));
    const ImportReport report = importMaster(*store, *master, file.readAll(), true, progressLines(name, say));
    if (report.written)
        return {0, QStringLiteral("%1 %2 added.\n").arg(report.added.size()).arg(name), {}};
    QString errors;
    for (const RefusedRow& refused : report.refused)
        errors += QStringLiteral("%1 line %2: %3\n").arg(path).arg(refused.line).arg(refused.reason);
    // No rows and no refusals ends with exit code 0, though its text goes to errors; a single
    // refused row makes it 1.
    errors += report.refused.isEmpty() ? QStringLiteral("%1 holds no rows to add.\n").arg(path)
                                       : QStringLiteral("Nothing was imported: %1 rows refused.\n").arg(report.refused.size());
    return {report.refused.isEmpty() ? 0 : 1, {}, errors};
}

} // namespace

std::unique_ptr<Store> openShop(const ProgramFiles& files)
{
    const Settings settings = loadSettings(files.settings());
    if (settings.onServer())
        return openServer(settings.server);
    // Checked before opening, so that a command on a missing shop ends with this message and never
    // reaches openDatabase.
    if (!QFile::exists(files.database()))
        throw UserError(QStringLiteral("There is no database %1.").arg(files.database()));
    return openDatabase(files.database(), files.backups());
}

bool asksForTableCommand(const QStringList& arguments)
{
    return arguments.contains(kExport) || arguments.contains(kImport) || arguments.contains(kCopyToServer)
        || arguments.contains(kSetServerPassword);
}

CommandOutcome runTableCommand(const QStringList& arguments, const ProgramFiles& files,
                               const std::function<void(const QString&)>& say)
{
    // The program's own name counts as an argument, so a size of 2 means the option stands alone.
    if (arguments.contains(kSetServerPassword))
        return arguments.size() == 2 ? setServerPassword(files, terminalPrompter()) : CommandOutcome{2, {}, usage()};
    if (arguments.contains(kCopyToServer))
        return arguments.size() == 2 ? copyToServer(files, say) : CommandOutcome{2, {}, usage()};
    // indexOf gives -1 for an absent option, so the larger index is that of the one given. If both
    // are given, as in --export --import FILE, the result is 2 and the usage is shown, since the
    // option must come right after the program's name.
    const qsizetype at = std::max(arguments.indexOf(kExport), arguments.indexOf(kImport));
    if (arguments.size() != 4 || at != 1)
        return {2, {}, usage()};
    try {
        if (arguments.at(1) == kExport)
            return exportTable(files, arguments.at(2), arguments.at(3));
        return importMasterFile(files, arguments.at(2), arguments.at(3), say);
    } catch (const UserError& error) {
        return {1, {}, error.text() + QLatin1Char('\n')};
    }
}

} // namespace zelvor
