#include "store/database.h"

#include "store/backup.h"
#include "store/errors.h"
#include "store/schema.h"

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>

namespace zelvor {

namespace {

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

} // namespace

std::unique_ptr<Store> openDatabase(const QString& path, const QString& backupsFolder)
{
    if (!QFile::exists(path))
        throw UserError(QStringLiteral("The database file %1 does not exist.").arg(path));
    auto store = std::make_unique<Store>(path);
    tuneForSafeWrites(*store);
    requireShopTables(*store, QStringLiteral("file ") + path);
    if (needsUpgrade(*store)) {
        backupDatabase(*store, backupsFolder, QDateTime::currentDateTime());
        upgradeSchema(*store);
    }
    return store;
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
    if (isEmptyDatabase(*store)) {
        createSchema(*store);
        return store;
    }
    requireShopTables(*store, QStringLiteral("on the server ") + store->path());
    if (needsUpgrade(*store))
        upgradeSchema(*store);
    return store;
}

} // namespace zelvor
