/*
 * Builds a shop's SQLite folder once and keeps it usable on later days. prepareShop generates the
 * database in a .part folder when none is there or a fresh one is asked for; then, in either case,
 * it rewrites the settings, opens the database as the program does, mends stored figures and tops
 * it up to today. Vouchers go through ShopWriter by index, in committed batches. The folder gets
 * its final name only after generation, and that is how a finished shop is told from an
 * interrupted one.
 */
#include "generator.h"

#include "shop/values/dates.h"
#include "shop/upkeep/mending.h"
#include "store/database.h"
#include "store/datekeys.h"
#include "core/errors.h"
#include "store/schema.h"
#include "store/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <cstdio>

namespace zelvor::bench {

namespace {

// Vouchers written between commits: big enough to be fast, small enough for a modest journal.
constexpr qint64 kVouchersPerCommit = 20'000;

QString partFolderOf(const QString& folder)
{
    return folder + QStringLiteral(".part");
}

// Written where the shop finally lives, on every preparation: a printer path inside the .part
// folder it was generated in would print nowhere.
void writeSettings(const QString& folder)
{
    QSettings ini(folder + QStringLiteral("/zelvor.ini"), QSettings::IniFormat);
    ini.setValue(QStringLiteral("password"), QStringLiteral("quvexmo7254"));
    ini.setValue(QStringLiteral("printer"), folder + QStringLiteral("/printer.txt"));
    ini.setValue(QStringLiteral("dateformat"), generatedDatePattern());
    ini.sync();
}

// Generation needs no crash safety: an interrupted shop stays in its .part folder and is redone.
void tuneForBulkWrites(const Store& store)
{
    store.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    // A negative cache_size counts KiB, so this is 256 MiB.
    store.exec(QStringLiteral("PRAGMA cache_size=-262144"));
}

// Today is the last day of the history: with 365 days it begins 364 days ago.
QDate firstDay(const ShopSize& size)
{
    return QDate::currentDate().addDays(-(size.days - 1));
}

// The masters are committed before the first voucher. Each batch then has its own transaction and
// its own writer, which lives no longer than that transaction.
void writeHistory(const Store& store, const ShopSize& size, const Progress& progress)
{
    const DateFormat dates(generatedDatePattern());
    {
        Transaction masters(store);
        ShopWriter writer(store, size, dates);
        writer.writeMasters(progress);
        masters.commit();
    }
    const QDate start = firstDay(size);
    for (qint64 from = 0; from < size.vouchers; from += kVouchersPerCommit) {
        Transaction batch(store);
        ShopWriter writer(store, size, dates);
        const qint64 to = std::min<qint64>(size.vouchers, from + kVouchersPerCommit);
        // Integer division spreads the vouchers evenly and in date order. With 1,000 vouchers over
        // 100 days, indices 0 to 9 fall on the first day and index 999 on day offset 99, which is
        // today; the offset cannot reach size.days because index stays below size.vouchers.
        for (qint64 index = from; index < to; ++index)
            writer.writeVoucher(index, start.addDays(index * size.days / size.vouchers));
        batch.commit();
        progress(QStringLiteral("vouchers"), to, size.vouchers);
    }
}

ShopFolder generate(const QString& folder, const ShopSize& size, const Progress& progress)
{
    const QString part = partFolderOf(folder);
    // Clears what an interrupted run left, and the old shop too, since the rename at the end needs
    // the final name free.
    QDir(part).removeRecursively();
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(part))
        throw UserError(QStringLiteral("The folder %1 cannot be created.").arg(part));
    {
        auto store = createDatabase(part + QStringLiteral("/zelvor.db"));
        tuneForBulkWrites(*store);
        writeHistory(*store, size, progress);
        // Runs after the last voucher so that the planner's statistics describe the full tables.
        store->exec(QStringLiteral("ANALYZE"));
        // Moves the write-ahead log into zelvor.db and empties it; the store then closes with this
        // block, before its folder is renamed.
        store->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    if (!QDir().rename(part, folder))
        throw UserError(QStringLiteral("The folder %1 cannot be renamed to %2.").arg(part, folder));
    return {folder};
}

// The day's vouchers a shop of this size usually has, dated today.
void topUpToday(const Store& store, const ShopSize& size)
{
    const DateFormat dates(generatedDatePattern());
    const QVariant today = dates.today();
    // One sales voucher of today is enough to stop here, so a second run on the same day adds
    // nothing.
    if (store.scalar(QStringLiteral("select count(*) from salesmain where dat = ?"), {today}).toLongLong() > 0)
        return;
    // At least ten: 1,000 vouchers over 365 days would otherwise give only 2.
    const qint64 perDay = std::max<qint64>(10, size.vouchers / size.days);
    // The index goes on from the sales and purchases stored: 9,000 and 1,000 of them start the day
    // at index 10,000.
    const qint64 base = store.scalar(QStringLiteral("select count(*) from salesmain")).toLongLong() +
                        store.scalar(QStringLiteral("select count(*) from purchasemain")).toLongLong();
    Transaction day(store);
    ShopWriter writer(store, size, dates);
    for (qint64 index = base; index < base + perDay; ++index)
        writer.writeVoucher(index, QDate::currentDate());
    day.commit();
}

} // namespace

QString generatedDatePattern()
{
    return QStringLiteral("dd/MM/yyyy");
}

ShopFolder prepareShop(const QString& dataFolder, const ShopSize& size, bool fresh, const Progress& progress)
{
    const QString folder = QDir(dataFolder).absoluteFilePath(size.name);
    QElapsedTimer timer;
    timer.start();
    ShopFolder shop{folder};
    if (fresh || !QFile::exists(shop.database())) {
        shop = generate(folder, size, progress);
        shop.generated = true;
    }
    {
        // Opening as the program opens: an older schema is upgraded, after a backup.
        auto probe = std::make_unique<Store>(shop.database());
        // Must be asked before openDatabase, which does the upgrade and would leave nothing to
        // detect. The probe is closed again at the end of this block.
        shop.upgraded = needsUpgrade(*probe);
    }
    writeSettings(folder);
    auto store = openDatabase(shop.database(), folder + QStringLiteral("/backups"));
    mendStoredFigures(*store);
    bringUpToToday(*store, size);
    QDir(folder + QStringLiteral("/backups")).removeRecursively(); // a copy of a generated shop is not worth keeping
    // The time covers the whole preparation, mending and topping up included.
    if (shop.generated || shop.upgraded)
        shop.preparedSeconds = double(timer.elapsed()) / 1000.0;
    return shop;
}

void bringUpToToday(const Store& store, const ShopSize& size)
{
    const DateFormat dates(generatedDatePattern());
    fillDateKeys(store, [&dates](const QString& text) { return dates.key(text); });
    topUpToday(store, size);
}

Progress terminalProgress(const QString& sizeName)
{
    // Captures the name by value, because the returned function outlives this call.
    return [sizeName](const QString& step, qint64 done, qint64 total) {
        // A step with nothing to do counts as complete, which also avoids dividing by zero.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        // The carriage return rewrites the line in place, and the trailing spaces cover the end of
        // a longer text before it.
        std::fprintf(stderr, "\r  %s shop: %s %lld of %lld (%d%%)   ", qPrintable(sizeName), qPrintable(step),
                     static_cast<long long>(done), static_cast<long long>(total), percent);
        if (done >= total)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

} // namespace zelvor::bench
