/*
 * Runs against a live database server and checks what opening it does, from the text of a failed
 * connection to the column types of the finished schema. The tests that make a schema start from
 * an empty database, leave it so or put an older schema or a table of another shape in it, and
 * then open it again, because opening is what creates, upgrades or refuses the schema.
 */
#include "store/database.h"
#include "store/dberror.h"
#include "store/schema.h"
#include "support/testdb.h"

#include <QMutex>
#include <QTest>
#include <QThread>
#include <latch>
#include <memory>
#include <vector>

using namespace zelvor;
using zelvor::test::TestDb;

// What only a shop kept on a database server has: reaching the server, and a schema made there.
class ServerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unreachableServerSaysWhatFailed_data();
    void unreachableServerSaysWhatFailed();
    void emptyDatabaseGetsEveryTable();
    void countersStartingTogetherShareOneSchema_data();
    void countersStartingTogetherShareOneSchema();
    void foreignTablesAreRefused();
    void numbersAreDoublePrecisionAndBigint();
};

void ServerTest::unreachableServerSaysWhatFailed_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    // The reasons are the English wording of the PostgreSQL client and server, so a server set to
    // report in another language fails these rows.
    QTest::newRow("no server on the port") << "port" << "Connection refused";
    QTest::newRow("wrong password") << "password" << "password authentication failed";
    QTest::newRow("no such database") << "database" << "does not exist";
}

void ServerTest::unreachableServerSaysWhatFailed()
{
    QFETCH(QString, change);
    QFETCH(QString, reason);
    ServerAddress server = test::testServer();
    const QString wrongPassword = QStringLiteral("not-the-password-4711");
    if (change == QLatin1String("port"))
        server.port = 1;
    else if (change == QLatin1String("password"))
        server.password = wrongPassword;
    else
        server.database = QStringLiteral("noshophere");
    try {
        openServer(server);
        QFAIL("the connection should have failed");
    } catch (const UserError& error) {
        const QString text = error.text();
        // The address is read after the change, so in the port row the message must name port 1,
        // not the port the test server really has.
        for (const QString& part : {server.host, QString::number(server.port), server.database, server.user, reason})
            QVERIFY2(text.contains(part), qPrintable(text + QStringLiteral(" lacks ") + part));
        // In the password row both of these are the wrong password; in the other rows
        // server.password is still the real one, and it must not appear either.
        QVERIFY2(!text.contains(server.password) && !text.contains(wrongPassword), qPrintable(text));
    }
}

void ServerTest::emptyDatabaseGetsEveryTable()
{
    TestDb db(TestDb::Start::Empty);
    QVERIFY(isEmptyDatabase(db.store()));
    const auto store = db.reopen();
    QVERIFY(!isEmptyDatabase(*store));
    QVERIFY(schemaProblems(*store).isEmpty());
    QVERIFY(!needsUpgrade(*store));
}

void ServerTest::countersStartingTogetherShareOneSchema_data()
{
    QTest::addColumn<int>("version");
    // Version 0 means that no schema is made beforehand, so the counters all meet an empty
    // database; with 4 the test creates that version first, and they all meet one that needs an
    // upgrade.
    QTest::newRow("a new database") << 0;
    QTest::newRow("an older schema") << 4;
}

void ServerTest::countersStartingTogetherShareOneSchema()
{
    QFETCH(int, version);
    TestDb db(TestDb::Start::Empty);
    if (version > 0)
        createSchema(db.store(), version);
    constexpr int kCounters = 4;
    std::latch starting(kCounters);
    QStringList failures;
    QMutex failuresLock;
    std::vector<std::unique_ptr<QThread>> counters;
    for (int c = 0; c < kCounters; ++c) {
        counters.emplace_back(QThread::create([&] {
            // No thread goes on to openServer until all four have arrived here, so that their
            // openings overlap instead of the first finishing before the last begins.
            starting.arrive_and_wait();
            try {
                openServer(db.server());
            } catch (const UserError& error) {
                // The threads share one list, hence the lock. A check macro here would only return
                // from the lambda, so the texts are gathered and compared in the test's own
                // thread, once every counter has ended.
                const QMutexLocker locked(&failuresLock);
                failures << error.text();
            }
        }));
        counters.back()->start();
    }
    for (const auto& counter : counters)
        QVERIFY(counter->wait(60000));
    QCOMPARE(failures, QStringList());
    const auto store = db.reopen();
    QCOMPARE(schemaProblems(*store), QStringList());
    QVERIFY(!needsUpgrade(*store));
}

void ServerTest::foreignTablesAreRefused()
{
    TestDb db(TestDb::Start::Empty);
    // The shop's schema has a table named sales as well, so this one is matched by name and
    // faulted for its columns, while salesmain is reported as missing altogether.
    db.exec(QStringLiteral("CREATE TABLE sales (invoice text)"));
    // DbError is caught ahead of UserError, so that an engine error fails the test even if it
    // could also be caught as a UserError.
    try {
        db.reopen();
        QFAIL("a database with other tables should be refused");
    } catch (const DbError&) {
        QFAIL("expected a schema complaint, not an engine error");
    } catch (const UserError& error) {
        QVERIFY2(error.text().contains(QLatin1String("table salesmain is missing")), qPrintable(error.text()));
        QVERIFY2(error.text().contains(QLatin1String("table sales has no column qty")), qPrintable(error.text()));
    }
}

void ServerTest::numbersAreDoublePrecisionAndBigint()
{
    TestDb db;
    for (const Table& table : schemaTables()) {
        for (const Column& column : table.columns) {
            const QString type = db.store()
                                     .scalar(QStringLiteral("SELECT data_type FROM information_schema.columns"
                                                            " WHERE table_name = ? AND column_name = ?"),
                                             {QLatin1String(table.name), QString::fromLatin1(column.name).toLower()})
                                     .toString();
            const QString kind = QLatin1String(column.type);
            // PostgreSQL's own REAL is single precision and would keep 1234567.89 as 1234567.875,
            // and its INTEGER ends at 2147483647, so the schema's REAL and INTEGER must arrive as
            // the wider types. USER-DEFINED is what information_schema reports for a type that is
            // not built in, and every other column must have one.
            const QString expected = kind == QLatin1String("REAL")      ? QStringLiteral("double precision")
                                     : kind == QLatin1String("INTEGER") ? QStringLiteral("bigint")
                                                                        : QStringLiteral("USER-DEFINED");
            QVERIFY2(type == expected, qPrintable(QStringLiteral("%1.%2 is %3").arg(table.name, column.name, type)));
        }
    }
}

QTEST_GUILESS_MAIN(ServerTest)
#include "tst_server.moc"
