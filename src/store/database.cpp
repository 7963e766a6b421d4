#include "store/database.h"

#include "store/backup.h"
#include "store/schema.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvor {

namespace {

// The engine's numbers for a file it cannot read as a database.
const QStringList kDamaged = {QStringLiteral("11"), QStringLiteral("26")};

// A committed action must survive a crash or a power cut.
void tuneForSafeWrites(const Store& store)
{
    const QString mode = store.scalar(QStringLiteral("PRAGMA journal_mode=WAL")).toString();
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("0"), QStringLiteral("the database cannot use a write-ahead journal"),
                      QStringLiteral("PRAGMA journal_mode=WAL"));
    store.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void requireShopTables(const Store& store, const QString& what)
{
    const QStringList problems = schemaProblems(store);
    if (!problems.isEmpty())
        throw UserError(QStringLiteral("The database %1 is not a shop database: %2.")
                            .arg(what, problems.join(QStringLiteral(", "))));
}

// As this user, with any privileges it runs with.
bool writable(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// Every action writes, and the write-ahead journal lives beside the file: a database that cannot
// be written is refused before the first Add would fail.
void checkWritable(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!writable(folder))
        throw UserError(QStringLiteral("The folder %1 that holds the database is read-only: ZELVOR keeps its journal "
                                       "files beside the database and cannot work there. Allow your user to write "
                                       "the folder, then start ZELVOR again.")
                            .arg(folder));
    if (!QFileInfo(path).isReadable() || !writable(path))
        throw UserError(QStringLiteral("The database file %1 is read-only: ZELVOR could not save anything in it. "
                                       "Allow your user to read and write the file, then start ZELVOR again.")
                            .arg(path));
}

// What stands at path when it is no ordinary file: a folder, a device, a pipe or a socket; empty
// for a file (or a link to one). Asked before anything opens it: opening a pipe would wait forever.
QString nonFileKind(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no ordinary file");
}

void checkIsFile(const QString& path)
{
    const QString kind = nonFileKind(path);
    if (!kind.isEmpty())
        throw UserError(QStringLiteral("The database %1 is %2, not a database file, so ZELVOR cannot open it. Move it "
                                       "away or rename it, then start ZELVOR again.")
                            .arg(path, kind));
}

// A file left with a journal beside it, by a run that did not close, is looked at read-only: its
// journal is read as it stands, never rolled back or brought into the file by the check. A file that
// stands alone is checked on a connection for work, which only reads here, so that it is opened
// and its schema read once; a file the check refuses is closed again, and the engine removes the
// journal files that the reading made.
bool standsAlone(const QString& path)
{
    return !QFile::exists(path + QStringLiteral("-wal")) && !QFile::exists(path + QStringLiteral("-journal"));
}

std::unique_ptr<Store> checkContents(const QString& path)
{
    const bool alone = standsAlone(path);
    auto store = std::make_unique<Store>(path, alone ? Store::Access::ReadWrite : Store::Access::LookOnly);
    QStringList problems;
    try {
        problems = schemaProblems(*store);
    } catch (const DbError& error) {
        if (!kDamaged.contains(error.number()))
            throw;
        throw UnusableDatabase(path, QStringLiteral("The database file %1 is damaged: %2.").arg(path, error.message()));
    }
    if (!problems.isEmpty())
        throw UnusableDatabase(path, QStringLiteral("The database file %1 is not a shop database: %2.")
                                         .arg(path, problems.join(QStringLiteral(", "))));
    needsUpgrade(*store);
    return alone ? std::move(store) : nullptr;
}

} // namespace

std::unique_ptr<Store> checkDatabase(const QString& path)
{
    if (!QFile::exists(path))
        throw UserError(QStringLiteral("The database file %1 does not exist.").arg(path));
    checkIsFile(path);
    checkWritable(path);
    return checkContents(path);
}

std::unique_ptr<Store> openCheckedDatabase(const QString& path, const QString& backupsFolder, std::unique_ptr<Store> checked)
{
    auto store = checked ? std::move(checked) : std::make_unique<Store>(path);
    tuneForSafeWrites(*store);
    if (needsUpgrade(*store)) {
        backupDatabase(*store, backupsFolder, QDateTime::currentDateTime());
        upgradeSchema(*store);
    }
    return store;
}

std::unique_ptr<Store> openDatabase(const QString& path, const QString& backupsFolder)
{
    auto checked = checkDatabase(path);
    return openCheckedDatabase(path, backupsFolder, std::move(checked));
}

std::unique_ptr<Store> createDatabase(const QString& path)
{
    QFile file(path);
    if (file.exists())
        throw UserError(QStringLiteral("The database file %1 already exists.").arg(path));
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        throw UserError(QStringLiteral("The database file %1 cannot be created: %2").arg(path, file.errorString()));
    file.close();
    auto store = std::make_unique<Store>(path);
    tuneForSafeWrites(*store);
    createSchema(*store);
    return store;
}

std::unique_ptr<Store> openServer(const ServerAddress& server)
{
    auto store = std::make_unique<Store>(server);
    // Counters started at once on a new or an older database: one of them makes or upgrades the
    // schema while the others wait, and then find it done.
    Transaction transaction(*store);
    // Making or upgrading the schema may take long on a large shop, and waits for the counters at
    // work to finish with the tables it changes.
    constexpr int kSchemaWaitMs = 10 * 60 * 1000;
    store->exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(kSchemaWaitMs));
    store->lock(QStringLiteral("schema"), QStringLiteral("the shop's tables"), kSchemaWaitMs);
    if (isEmptyDatabase(*store)) {
        createSchema(*store);
    } else {
        requireShopTables(*store, QStringLiteral("on the server ") + store->path());
        if (needsUpgrade(*store))
            upgradeSchema(*store);
    }
    transaction.commit();
    return store;
}

} // namespace zelvor
