// Work on many rows at once on the shop's file: its commit leaves the pages in the write-ahead log,
// and a fold beside the work that follows brings them into the file.
#include "store/batchinsert.h"
#include "store/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zelvor;

class BulkWorkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBulkCommitIsFoldedIntoTheFileBeside();
};

namespace {

// The products the file itself holds, its write-ahead log aside: read from a copy of the file
// alone; -1 for a copy taken while the fold was writing to the file.
int productsInTheFile(const QTemporaryDir& dir, const QString& path)
{
    const QString copy = dir.filePath(QStringLiteral("copy.db"));
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return -1;
    try {
        const Store look(copy, Store::Access::LookOnly);
        return look.scalar(QStringLiteral("select count(*) from productmaster")).toInt();
    } catch (const UserError&) {
        return -1;
    }
}

} // namespace

void BulkWorkTest::aBulkCommitIsFoldedIntoTheFileBeside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zelvor.db"));
    const auto store = createDatabase(path);
    // The shop's tables in the file itself, as a shop at work has them.
    store->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString cache = store->scalar(QStringLiteral("PRAGMA cache_size")).toString();
    const QString checkpoints = store->scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toString();
    // More pages than the connection's own checkpoint at a commit lets the log hold.
    const int rows = 20000;
    const QString filler(80, QLatin1Char('X'));
    {
        const BulkWork bulk(*store);
        inTransaction(*store, [&] {
            BatchInsert products(*store, QStringLiteral("productmaster"), {QStringLiteral("cmpid"), QStringLiteral("psrno"),
                                                                          QStringLiteral("prodname")});
            for (int n = 1; n <= rows; ++n)
                products.add({QStringLiteral("HV"), n, QStringLiteral("PRODUCT %1 %2").arg(n).arg(filler)});
            products.flush();
        });
        QCOMPARE(productsInTheFile(dir, path), 0);
        QCOMPARE(store->scalar(QStringLiteral("select count(*) from productmaster")).toInt(), rows);
    }
    QTRY_COMPARE_WITH_TIMEOUT(productsInTheFile(dir, path), rows, 10000);
    QCOMPARE(store->scalar(QStringLiteral("PRAGMA cache_size")).toString(), cache);
    QCOMPARE(store->scalar(QStringLiteral("PRAGMA wal_autocheckpoint")).toString(), checkpoints);
}

QTEST_GUILESS_MAIN(BulkWorkTest)
#include "tst_bulkwork.moc"
