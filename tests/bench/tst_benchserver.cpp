// The bench's shops on a database server: copies of its SQLite shops, reused from run to run.
#include "generator.h"
#include "servershop.h"
#include "shopsize.h"

#include "shop/values/dates.h"
#include "core/errors.h"
#include "store/schema.h"
#include "store/store.h"
#include "support/testdb.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace zelvor;
using namespace zelvor::bench;

namespace {

const ShopSize kTiny = *findShopSize(QStringLiteral("tiny"));

void quiet(const QString&, qint64, qint64) {}

qint64 number(const Store& store, const QString& sql, const QVariantList& values = {})
{
    return store.scalar(sql, values).toLongLong();
}

} // namespace

// The slots share one server database, named once in initTestCase, so each finds the copy an
// earlier one left. Those that need a copy call prepare() first and can therefore also run alone.
class BenchServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void copyHoldsWhatTheFileHolds();
    void copyIsReusedUnlessStaleOrCutShort_data();
    void copyIsReusedUnlessStaleOrCutShort();
    void reusedCopyWithoutTodaysVouchersGetsADay();
    void noServerIsAnError();

private:
    ServerShop prepare(bool fresh = false) const;
    std::unique_ptr<Store> connectCopy() const;

    QTemporaryDir m_data;
    ShopFolder m_file;
    // Connected to the address testServer gives, not to the copy, because PostgreSQL does not let
    // a connection drop the database it is using.
    std::unique_ptr<Store> m_server;
    QString m_database;
};

void BenchServerTest::initTestCase()
{
    QVERIFY(m_data.isValid());
    m_file = prepareShop(m_data.path(), kTiny, false, quiet);
    // Left true, it would make every prepare() copy again, as the "file generated anew" case
    // shows, and reuse could not be tested.
    m_file.generated = false; // as a later run finds it
    m_server = std::make_unique<Store>(test::testServer());
    // The random part keeps runs on the same server apart. Id128 gives 32 hex digits without
    // braces or hyphens, so the name can stand unquoted in the statements below.
    m_database = QStringLiteral("zt_bench_") + QUuid::createUuid().toString(QUuid::Id128);
}

void BenchServerTest::cleanupTestCase()
{
    // FORCE ends connections still open to the copy, which would otherwise block the drop; IF
    // EXISTS covers a run that never made one.
    m_server->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
}

ServerShop BenchServerTest::prepare(bool fresh) const
{
    return prepareServerShop(test::testServer(), m_database, m_file, kTiny, fresh, quiet);
}

std::unique_ptr<Store> BenchServerTest::connectCopy() const
{
    ServerAddress copy = test::testServer();
    copy.database = m_database;
    return std::make_unique<Store>(copy);
}

void BenchServerTest::copyHoldsWhatTheFileHolds()
{
    const ServerShop shop = prepare(true);
    QVERIFY(shop.copied);
    QCOMPARE(shop.address.database, m_database);
    const Store file(m_file.database(), Store::Access::ReadOnly);
    const auto copy = connectCopy();
    for (const Table& table : schemaTables()) {
        const QString count = QStringLiteral("select count(*) from %1").arg(QLatin1String(table.name));
        QCOMPARE(number(*copy, count), number(file, count));
    }
    // Equal row counts say nothing about the values, so a sum of amounts is compared as well.
    QCOMPARE(copy->scalar(QStringLiteral("select sum(netamt) from salesmain")).toDouble(),
             file.scalar(QStringLiteral("select sum(netamt) from salesmain")).toDouble());
}

void BenchServerTest::copyIsReusedUnlessStaleOrCutShort_data()
{
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<bool>("fileGenerated");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<bool>("reused");
    // Only this case expects reuse; each of the others changes a single condition, so a failure
    // points to its cause.
    QTest::newRow("finished copy") << false << false << false << true;
    QTest::newRow("asked afresh") << true << false << false << false;
    QTest::newRow("file generated anew") << false << true << false << false;
    QTest::newRow("copy cut short") << false << false << true << false;
}

void BenchServerTest::copyIsReusedUnlessStaleOrCutShort()
{
    QFETCH(bool, fresh);
    QFETCH(bool, fileGenerated);
    QFETCH(bool, cutShort);
    QFETCH(bool, reused);
    prepare();
    {
        // The block closes this connection before the copy may be replaced.
        const auto copy = connectCopy();
        copy->exec(QStringLiteral("insert into companymaster (companyname, cmpid) values ('KEPT', 'K1')"));
    }
    // The comment on the database marks a finished copy. Removing it leaves all rows in place, so
    // this case shows that the mark decides and not the content.
    if (cutShort)
        m_server->exec(QStringLiteral("COMMENT ON DATABASE %1 IS NULL").arg(m_database));
    // Changed on a local copy, so m_file keeps its flag for the other cases and slots.
    ShopFolder file = m_file;
    file.generated = fileGenerated;
    const ServerShop shop = prepareServerShop(test::testServer(), m_database, file, kTiny, fresh, quiet);
    QCOMPARE(shop.copied, !reused);
    const auto copy = connectCopy();
    // The marker row survives in a reused copy and is gone from a new one, which confirms the
    // copied flag from the data.
    QCOMPARE(number(*copy, QStringLiteral("select count(*) from companymaster where cmpid = 'K1'")), reused ? 1 : 0);
    QCOMPARE(number(*copy, QStringLiteral("select count(*) from productmaster")), kTiny.products);
}

void BenchServerTest::reusedCopyWithoutTodaysVouchersGetsADay()
{
    prepare();
    const QString today = DateFormat(generatedDatePattern()).today();
    // The temporary store is closed at the end of this statement, before prepare() runs again.
    connectCopy()->exec(QStringLiteral("delete from salesmain where dat = ?"), {today});
    // The missing day must be added to the existing copy, not gained by copying the file anew.
    QVERIFY(!prepare().copied);
    const auto copy = connectCopy();
    QVERIFY(number(*copy, QStringLiteral("select count(*) from salesmain where dat = ?"), {today}) >= 5);
    QCOMPARE(number(*copy, QStringLiteral("select count(*) from (select invoice, trans from salesmain"
                                          " group by invoice, trans having count(*) > 1) as twice")),
             0);
}

void BenchServerTest::noServerIsAnError()
{
    const QString missing = m_data.filePath(QStringLiteral("no-server.state"));
    try {
        // Must throw. QFAIL is reached only if it returns, and the error's text must name the path
        // so that the user can tell which file was looked for.
        serverFromStateFile(missing);
        QFAIL("a missing server was taken for one");
    } catch (const UserError& error) {
        QVERIFY2(error.text().contains(missing), qPrintable(error.text()));
    }
}

QTEST_GUILESS_MAIN(BenchServerTest)
#include "tst_benchserver.moc"
