#include "servershop.h"

#include "store/database.h"
#include "core/errors.h"
#include "store/shopcopy.h"
#include "store/store.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

namespace zelvor::bench {

namespace {

// Written on the database once its copy is complete: a copy cut short is never taken for a shop.
const QString kFinished = QStringLiteral("zelvor bench shop, copied whole");

// Database names go into statements that cannot bind them, so they are plain words only.
void checkName(const QString& database)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!plain.match(database).hasMatch())
        throw UserError(QStringLiteral("%1 cannot name a bench shop's database.").arg(database));
}

// What is written on the database: a null value when there is no such database.
QVariant noteOn(const Store& server, const QString& database)
{
    return server.scalar(QStringLiteral("select coalesce(shobj_description(oid, 'pg_database'), '') from pg_database"
                                        " where datname = ?"),
                         {database});
}

void copyFile(const ShopFolder& file, const ServerAddress& shop, const Progress& progress)
{
    const auto to = openServer(shop);
    const Store from(file.database());
    copyShop(from, *to, generatedDatePattern(), [&progress](const CopyProgress& copied) {
        progress(QStringLiteral("copying ") + copied.table, copied.rowsCopied, copied.rowsInTable);
    });
    // As a server's own upkeep leaves a shop: the planner knows the tables, the pages are marked clean.
    to->exec(QStringLiteral("VACUUM ANALYZE"));
}

} // namespace

ServerAddress serverFromStateFile(const QString& stateFile)
{
    QFile state(stateFile);
    if (!state.open(QIODevice::ReadOnly))
        throw UserError(QStringLiteral("No database server: %1 cannot be read (%2).").arg(stateFile, state.errorString()));
    const QStringList fields = QString::fromUtf8(state.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 3)
        throw UserError(QStringLiteral("No database server: %1 says no host, port and user.").arg(stateFile));
    // The test cluster's password, unless the environment names another server's.
    const QString password = qEnvironmentVariable("PGPASSWORD", QStringLiteral("quvexmo7254"));
    return {fields.at(0), fields.at(1).toInt(), QStringLiteral("postgres"), fields.at(2).trimmed(), password};
}

QString serverShopName(const ShopSize& size)
{
    return QStringLiteral("zelvor_bench_") + size.name;
}

ServerShop prepareServerShop(const ServerAddress& server, const QString& database, const ShopFolder& file,
                             const ShopSize& size, bool fresh, const Progress& progress)
{
    checkName(database);
    QElapsedTimer timer;
    timer.start();
    ServerShop shop{server};
    shop.address.database = database;
    const Store maintenance(server);
    const QVariant note = noteOn(maintenance, database);
    if (fresh || file.generated || note.toString() != kFinished) {
        if (!note.isNull())
            maintenance.exec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
        maintenance.exec(QStringLiteral("CREATE DATABASE %1").arg(database));
        copyFile(file, shop.address, progress);
        maintenance.exec(QStringLiteral("COMMENT ON DATABASE %1 IS '%2'").arg(database, kFinished));
        shop.copied = true;
        shop.preparedSeconds = double(timer.elapsed()) / 1000.0;
    }
    bringUpToToday(*openServer(shop.address), size);
    return shop;
}

} // namespace zelvor::bench
