/*
 * Gets the shop's database ready for work, or ends with a null store and an exit code.
 * openShopDatabase() checks the file, looks for damage inside it and, after an unclean end, backs
 * it up; only then is it opened for work. Trouble found in these steps travels as UnusableDatabase
 * to one handler, which looks for a good backup, asks the user, moves the bad file aside and
 * copies the backup in. Failures to back up that are not damage are shown, and the opening goes
 * on.
 */
#include "shell/opening.h"

#include "screens/common/messages.h"
#include "shell/backups.h"
#include "shell/soundness.h"
#include "store/backup.h"
#include "store/database.h"
#include "store/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace zelvor {

namespace {

const QString kCopyLabel = QStringLiteral("Backing up the database…");

// A copy is good when it opens, SQLite's quick_check answers "ok" and its schema shows no
// problems. A UserError on the way counts as not good, so one bad backup does not stop the search.
bool isGoodCopy(const QString& path)
{
    try {
        const Store copy(path, Store::Access::LookOnly);
        return copy.scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok") &&
               schemaProblems(copy).isEmpty();
    } catch (const UserError&) {
        return false;
    }
}

std::optional<QString> newestGoodBackup(const QString& backups)
{
    // The first good copy wins, so this relies on backupsIn() listing the newest first.
    for (const QString& name : backupsIn(backups)) {
        const QString path = QDir(backups).filePath(name);
        if (isGoodCopy(path))
            return path;
    }
    return std::nullopt;
}

// The file and its journal files, renamed together so that nothing of it is lost.
void moveAside(const QString& database, const QString& aside)
{
    // SQLite's -wal file can hold committed changes that the main file lacks, and one left behind
    // would be taken for the restored copy's own. Journal files that do not exist are skipped.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(database + suffix) && !QFile::rename(database + suffix, aside + suffix))
            throw UserError(QStringLiteral("The file %1 cannot be moved aside to %2.").arg(database + suffix, aside + suffix));
    }
}

// Returns whether the newest good backup now stands in the unusable file's place.
bool restoredFromBackup(const UnusableDatabase& unusable, const QString& backups, Messages& messages)
{
    const std::optional<Replacement> replacement = agreedReplacement(unusable, backups, messages);
    if (!replacement)
        return false;
    putInPlace(unusable.path(), *replacement);
    return true;
}

// These two error numbers alone turn a failed backup into an offer to restore; other errors are
// shown as a message.
bool isDamage(const DbError& error)
{
    return error.number() == QLatin1String("11") || error.number() == QLatin1String("26");
}

// A kill may have left the file damaged; the copy's own check finds it.
bool backedUpAfterUncleanEnd(const QString& database, const QString& backups, Messages& messages)
{
    try {
        backUpShowingProgress(database, backups, kCopyLabel, messages);
        return true;
    } catch (const DbError& error) {
        // Rethrown as UnusableDatabase so that openShopDatabase() handles it like damage found by
        // its own checks.
        if (isDamage(error))
            throw UnusableDatabase(database, QStringLiteral("The database file %1 is damaged: %2.").arg(database, error.message()));
        messages.show(QStringLiteral("The database could not be backed up: %1").arg(error.text()));
    } catch (const UserError& error) {
        messages.show(QStringLiteral("The database could not be backed up: %1").arg(error.text()));
    }
    return false;
}

OpenedDatabase createWhenWanted(const QString& database, Messages& messages)
{
    // Left as it is when the user declines: a null store with exit code 0, since declining is not
    // a failure.
    OpenedDatabase opened;
    if (messages.ask(QStringLiteral("There is no database %1 yet. Create a new, empty database there?").arg(database),
                     Messages::Default::Yes)) {
        opened.store = createDatabase(database);
        opened.created = true;
    }
    return opened;
}

// Damage inside the tables, which opening alone does not read, is found before anyone works on
// the file, on the check's connection when there is one. A file too large to be read within the
// start is checked right after it.
void checkForDamage(const QString& database, qint64 checkedWithinStart, const Store* checked, OpenedDatabase& opened)
{
    // With the default limit, a file of exactly 134217728 bytes is still checked here; one byte
    // more puts the check off.
    if (QFileInfo(database).size() > checkedWithinStart) {
        opened.checkAfterStart = true;
        return;
    }
    const QString damage =
        checked ? damageIn(*checked, Check::Quick) : damageIn(database, Store::Access::LookOnly, Check::Quick);
    if (!damage.isEmpty())
        throw UnusableDatabase(database, QStringLiteral("The database file %1 is damaged: %2.").arg(database, damage));
}

} // namespace

std::optional<Replacement> agreedReplacement(const UnusableDatabase& unusable, const QString& backups, Messages& messages)
{
    const std::optional<QString> copy = newestGoodBackup(backups);
    if (!copy) {
        messages.show(QStringLiteral("%1\n\nThere is no good backup in %2 to put in its place; the file was left as it is.")
                          .arg(unusable.text(), backups));
        return std::nullopt;
    }
    // QFile::rename() does not overwrite, so the time in the name lets a later replacement go
    // through beside an earlier one.
    const QString aside = unusable.path() + QStringLiteral(".unusable-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString taken = QFileInfo(*copy).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!messages.ask(QStringLiteral("%1\n\nThe newest good backup is %2, of %3. Put it in the file's place? "
                                     "The file is first moved aside, unchanged, to %4.")
                          .arg(unusable.text(), *copy, taken, aside),
                      Messages::Default::No))
        return std::nullopt;
    // The aside name goes back with the copy, so the file is moved to the very path the user
    // agreed to.
    return Replacement{*copy, aside};
}

void putInPlace(const QString& database, const Replacement& replacement)
{
    // Moved first, because QFile::copy() refuses a target that exists. If the copy then fails, the
    // old file is still there under its aside name.
    moveAside(database, replacement.aside);
    if (!QFile::copy(replacement.copy, database))
        throw UserError(QStringLiteral("The backup %1 cannot be copied to %2.").arg(replacement.copy, database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
}

OpenedDatabase openShopDatabase(const QString& database, const QString& backups, bool uncleanEnd, Messages& messages,
                                qint64 checkedWithinStart)
{
    if (!QFile::exists(database))
        return createWhenWanted(database, messages);
    OpenedDatabase opened;
    // The connection the file was checked on, kept for work when it can serve.
    std::unique_ptr<Store> checked;
    try {
        checked = checkDatabase(database);
        checkForDamage(database, checkedWithinStart, checked.get(), opened);
        // After a clean end no copy is tried here. When the backup finds damage it throws, and
        // backupCurrent stays false.
        opened.backupCurrent = uncleanEnd && backedUpAfterUncleanEnd(database, backups, messages);
    } catch (const UnusableDatabase& unusable) {
        // Closed before the file is moved aside.
        checked.reset();
        if (!restoredFromBackup(unusable, backups, messages))
            return {nullptr, 1, false, false};
        // Outside the try block: a restored file that fails this check throws to the caller
        // instead of leading to a second offer.
        checked = checkDatabase(database);
    }
    opened.store = openCheckedDatabase(database, backups, std::move(checked));
    // A copy taken just now needs no comparison with the backups folder.
    opened.backupCurrent = opened.backupCurrent || backupIsCurrent(database, backups);
    return opened;
}

} // namespace zelvor
