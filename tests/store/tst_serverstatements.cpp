// The statements a counter keeps prepared on the server: values arrive as they were bound, a
// statement is prepared once per connection, and a kept one keeps answering after the server was
// restarted and after the schema changed under it.
#include "store/dberror.h"
#include "store/store.h"
#include "support/testdb.h"

#include <QProcess>
#include <QSqlRecord>
#include <QTest>
#include <cmath>
#include <limits>

using namespace zelvor;
using zelvor::test::TestDb;

namespace {

const QString kRead = QStringLiteral("select prodname from productmaster where psrno = ?");

// How many statements with this text the store's own connection holds prepared on the server.
int preparedCopies(const Store& store, const QString& text)
{
    return store.scalar(QStringLiteral("select count(*) from pg_prepared_statements where statement = ?"), {text}).toInt();
}

void restartServer()
{
    QProcess restart;
    restart.start(QStringLiteral(ZELVOR_TEST_SERVER_SCRIPT),
                  {QStringLiteral("restart"), qEnvironmentVariable("ZELVOR_TEST_SERVER"), QStringLiteral("fast")});
    QVERIFY(restart.waitForFinished(120000));
    QVERIFY2(restart.exitCode() == 0, restart.readAllStandardError().constData());
}

} // namespace

class ServerStatementsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesArriveAsBound_data();
    void valuesArriveAsBound();
    void aQuestionMarkInQuotesIsText();
    void aStatementIsPreparedOncePerConnection();
    void aRefusedStatementKeepsItsNumber();
    void keptStatementsAnswerAfterARestart();
    void keptStatementsFollowASchemaChange_data();
    void keptStatementsFollowASchemaChange();
    void aRefusedQueuedChangeFailsTheWholeAction_data();
    void aRefusedQueuedChangeFailsTheWholeAction();
    void aCommitOfAFailedTransactionIsRefused();
    void aSavepointRolledBackTakesItsQueuedChangesAlong();
    void aTransactionBegunOnALostConnectionGoesToANewOne_data();
    void aTransactionBegunOnALostConnectionGoesToANewOne();
};

void ServerStatementsTest::valuesArriveAsBound_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("quotes, backslashes, tabs, newlines") << "name" << QVariant(QStringLiteral("O'Neil \\ \"x\"\t\r\nend"));
    QTest::newRow("text beyond ASCII") << "name" << QVariant(QStringLiteral("Ünïcødé ₹ 名前 \u00a0"));
    QTest::newRow("a typed question mark and dollar") << "name" << QVariant(QStringLiteral("? $1 ?"));
    QTest::newRow("empty text") << "name" << QVariant(QStringLiteral(""));
    QTest::newRow("null text") << "name" << QVariant();
    QTest::newRow("largest whole number") << "whole" << QVariant(std::numeric_limits<qint64>::max());
    QTest::newRow("negative whole number") << "whole" << QVariant(qint64(-42));
    QTest::newRow("a tenth, which has no exact double") << "amount" << QVariant(0.1 + 0.2);
    QTest::newRow("a large amount") << "amount" << QVariant(1.2345678901234567e300);
    QTest::newRow("the smallest double") << "amount" << QVariant(std::numeric_limits<double>::denorm_min());
    QTest::newRow("a negative amount") << "amount" << QVariant(-1471.25);
    QTest::newRow("null amount") << "amount" << QVariant();
}

void ServerStatementsTest::valuesArriveAsBound()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    TestDb db;
    const Store& store = db.store();
    store.exec(QStringLiteral("create table kept (name citext, whole bigint, amount double precision)"));
    store.exec(QStringLiteral("insert into kept (%1) values (?)").arg(column), {value});
    // Read through a kept statement and through a statement of its own, which the server reads as text.
    const QVariant read = store.scalar(QStringLiteral("select %1 from kept").arg(column));
    const QVariant again = store.scalar(QStringLiteral("select %1 from kept where %1 is not distinct from ?").arg(column), {value});
    if (!value.isValid()) {
        QVERIFY(read.isNull());
        QVERIFY(again.isNull());
        QCOMPARE(store.scalar(QStringLiteral("select count(*) from kept where %1 is null").arg(column)).toInt(), 1);
        return;
    }
    if (column == QLatin1String("amount")) {
        QCOMPARE(read.toDouble(), value.toDouble());
        QVERIFY(read.toDouble() == value.toDouble());
    } else if (column == QLatin1String("whole")) {
        QCOMPARE(read.toLongLong(), value.toLongLong());
    } else {
        QCOMPARE(read.toString(), value.toString());
        QVERIFY(!read.isNull());
    }
    QCOMPARE(again, read);
}

void ServerStatementsTest::aQuestionMarkInQuotesIsText()
{
    TestDb db;
    QSqlQuery row = db.store().query(QStringLiteral("select '?' as mark, ? as bound, 'it''s ?' as quoted"), {QStringLiteral("x")});
    QVERIFY(row.next());
    QCOMPARE(row.value(QStringLiteral("mark")).toString(), QStringLiteral("?"));
    QCOMPARE(row.value(QStringLiteral("bound")).toString(), QStringLiteral("x"));
    QCOMPARE(row.value(QStringLiteral("quoted")).toString(), QStringLiteral("it's ?"));
}

void ServerStatementsTest::aStatementIsPreparedOncePerConnection()
{
    TestDb db;
    db.exec(QStringLiteral("insert into productmaster (cmpid, prodname, psrno) values ('HUL', 'SOAP', 1), ('HUL', 'TEA', 2)"));
    const Store& store = db.store();
    const QString numbered = QStringLiteral("select prodname from productmaster where psrno = $1");
    for (int run = 0; run < 3; ++run) {
        QCOMPARE(store.scalar(kRead, {1}).toString(), QStringLiteral("SOAP"));
        QCOMPARE(store.scalar(kRead, {2}).toString(), QStringLiteral("TEA"));
    }
    QCOMPARE(preparedCopies(store, numbered), 1);
    // Another counter has its own.
    const auto other = db.connect();
    QCOMPARE(preparedCopies(*other, numbered), 0);
    QCOMPARE(other->scalar(kRead, {2}).toString(), QStringLiteral("TEA"));
    QCOMPARE(preparedCopies(*other, numbered), 1);
}

void ServerStatementsTest::aRefusedStatementKeepsItsNumber()
{
    TestDb db;
    const Store& store = db.store();
    store.exec(QStringLiteral("create table once (id bigint primary key)"));
    store.exec(QStringLiteral("insert into once (id) values (?)"), {1});
    for (int run = 0; run < 2; ++run) {
        try {
            store.exec(QStringLiteral("insert into once (id) values (?)"), {1});
            QFAIL("a second row under the same key was stored");
        } catch (const DbError& error) {
            QCOMPARE(error.number(), QStringLiteral("23505"));
            QVERIFY2(error.message().contains(QLatin1String("duplicate key")), qPrintable(error.message()));
        }
    }
    try {
        store.query(QStringLiteral("select nosuchcolumn from once where id = ?"), {1});
        QFAIL("a statement naming no column ran");
    } catch (const DbError& error) {
        QCOMPARE(error.number(), QStringLiteral("42703"));
    }
    QCOMPARE(db.count(QStringLiteral("once")), 1);
}

void ServerStatementsTest::keptStatementsAnswerAfterARestart()
{
    TestDb db;
    db.exec(QStringLiteral("insert into productmaster (cmpid, prodname, psrno) values ('HUL', 'SOAP', 1)"));
    const Store& store = db.store();
    const QString numbered = QStringLiteral("select prodname from productmaster where psrno = $1");
    QCOMPARE(store.scalar(kRead, {1}).toString(), QStringLiteral("SOAP"));
    restartServer();
    // The new connection has prepared nothing: the statement is prepared on it, once, and answers.
    QCOMPARE(store.scalar(kRead, {1}).toString(), QStringLiteral("SOAP"));
    QCOMPARE(store.reconnections(), 1);
    QCOMPARE(store.scalar(kRead, {1}).toString(), QStringLiteral("SOAP"));
    QCOMPARE(preparedCopies(store, numbered), 1);
    // A change in an action, too, after another restart.
    restartServer();
    inTransaction(store, [&] {
        store.exec(QStringLiteral("update productmaster set prodname = ? where psrno = ?"), {QStringLiteral("SODA"), 1});
    });
    QCOMPARE(store.scalar(kRead, {1}).toString(), QStringLiteral("SODA"));
    QCOMPARE(store.reconnections(), 2);
}

void ServerStatementsTest::keptStatementsFollowASchemaChange_data()
{
    QTest::addColumn<bool>("byAnotherCounter");
    QTest::addColumn<bool>("inAnAction");
    QTest::addColumn<bool>("afterARestart");
    QTest::newRow("this counter's change, read alone") << false << false << false;
    QTest::newRow("this counter's change, read in an action") << false << true << false;
    QTest::newRow("another counter's upgrade, read alone") << true << false << false;
    QTest::newRow("another counter's upgrade, read in an action") << true << true << false;
    QTest::newRow("another counter's upgrade while the server restarted") << true << true << true;
}

void ServerStatementsTest::keptStatementsFollowASchemaChange()
{
    QFETCH(bool, byAnotherCounter);
    QFETCH(bool, inAnAction);
    QFETCH(bool, afterARestart);
    TestDb db;
    const Store& store = db.store();
    store.exec(QStringLiteral("create table widened (id bigint)"));
    store.exec(QStringLiteral("insert into widened (id) values (?)"), {1});
    const QString read = QStringLiteral("select * from widened where id = ?");
    QCOMPARE(store.query(read, {1}).record().count(), 1);
    const auto other = db.connect();
    if (afterARestart) {
        restartServer();
        // The upgrading counter starts anew, with a read.
        other->scalar(QStringLiteral("select 1"));
    }
    const Store& changer = byAnotherCounter ? *other : store;
    changer.exec(QStringLiteral("alter table widened add column note citext default 'new'"));
    const auto columns = [&] {
        QSqlQuery row = store.query(read, {1});
        return row.next() ? row.record().count() * 100 + (row.value(QStringLiteral("note")).toString() == QLatin1String("new"))
                          : -1;
    };
    const int seen = inAnAction ? inTransaction(store, columns) : columns();
    QCOMPARE(seen, 201);
    // It is kept again as the schema now has it.
    QCOMPARE(columns(), 201);
}

namespace {

const QString kFirst = QStringLiteral("insert into once (id) values (?)");
const QString kRefused = QStringLiteral("insert into once (id, note) values (?, ?)");
const QString kNeverRun = QStringLiteral("insert into once (note, id) values (?, ?)");

void makeOnce(const Store& store)
{
    store.exec(QStringLiteral("create table once (id bigint primary key check (id > 0), note text)"));
}

// Cuts the store's connection as a server restart would, and waits until the server has let it go.
void cutConnection(const TestDb& db, const Store& store)
{
    const qint64 pid = store.scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
    db.exec(QStringLiteral("select pg_terminate_backend(?::int)"), {pid});
    QTRY_COMPARE(db.store().scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {pid}).toInt(), 0);
}

} // namespace

void ServerStatementsTest::aRefusedQueuedChangeFailsTheWholeAction_data()
{
    QTest::addColumn<QString>("sentWith");
    QTest::newRow("the next read") << "read";
    QTest::newRow("the commit") << "commit";
    QTest::newRow("a statement without values") << "plain";
    QTest::newRow("a repeated statement") << "repeated";
}

// Three changes queued, the second refused: the action fails naming it, nothing of it is kept,
// and the statements queued with it work in the next action (the one after the refusal was never
// prepared on the server).
void ServerStatementsTest::aRefusedQueuedChangeFailsTheWholeAction()
{
    QFETCH(QString, sentWith);
    TestDb db;
    const Store& store = db.store();
    makeOnce(store);
    try {
        inTransaction(store, [&] {
            store.queue(kFirst, {1});
            store.queue(kRefused, {-1, QStringLiteral("refused")});
            store.queue(kNeverRun, {QStringLiteral("after"), 3});
            if (sentWith == QLatin1String("read"))
                store.scalar(QStringLiteral("select count(*) from once"));
            else if (sentWith == QLatin1String("plain"))
                store.exec(QStringLiteral("set local work_mem = '8MB'"));
            else if (sentWith == QLatin1String("repeated"))
                RepeatedStatement(store, QStringLiteral("select count(*) from once where id > ?")).rows({0});
        });
        QFAIL("an action with a refused change was kept");
    } catch (const DbError& error) {
        QCOMPARE(error.number(), QStringLiteral("23514"));
        QCOMPARE(error.statement(), kRefused);
    }
    QCOMPARE(db.count(QStringLiteral("once")), 0);
    // Not run again on a refusal, as an action would be: each statement must work the first time.
    Transaction next(store);
    store.queue(kNeverRun, {QStringLiteral("after"), 3});
    store.queue(kFirst, {1});
    next.commit();
    QCOMPARE(db.rows(QStringLiteral("select id, note from once order by id")), (QStringList{"1|NULL", "3|after"}));
}

// A refusal the action let pass leaves the server's transaction failed: its commit keeps nothing
// and must not say it did.
void ServerStatementsTest::aCommitOfAFailedTransactionIsRefused()
{
    TestDb db;
    const Store& store = db.store();
    makeOnce(store);
    Transaction transaction(store);
    try {
        store.exec(kRefused, {-1, QStringLiteral("refused")});
    } catch (const DbError&) {
    }
    QVERIFY_THROWS_EXCEPTION(DbError, transaction.commit());
    QCOMPARE(db.count(QStringLiteral("once")), 0);
}

// An action inside another one, given up: what it queued is undone with it, a refusal among it
// included, and the action around it goes on and keeps its own changes.
void ServerStatementsTest::aSavepointRolledBackTakesItsQueuedChangesAlong()
{
    TestDb db;
    const Store& store = db.store();
    makeOnce(store);
    Transaction outer(store);
    store.queue(kFirst, {1});
    {
        Transaction inner(store);
        store.queue(kNeverRun, {QStringLiteral("given up"), 2});
        store.queue(kRefused, {-1, QStringLiteral("refused")});
    }
    store.queue(kNeverRun, {QStringLiteral("kept"), 3});
    outer.commit();
    QCOMPARE(db.rows(QStringLiteral("select id, note from once order by id")), (QStringList{"1|NULL", "3|kept"}));
}

void ServerStatementsTest::aTransactionBegunOnALostConnectionGoesToANewOne_data()
{
    QTest::addColumn<bool>("asAnAction");
    QTest::newRow("an action") << true;
    QTest::newRow("a transaction of its own") << false;
}

// The connection died before the transaction sent anything (the server was restarted while the
// counter stood idle): its statements go on a new connection, once, without the action being run
// again.
void ServerStatementsTest::aTransactionBegunOnALostConnectionGoesToANewOne()
{
    QFETCH(bool, asAnAction);
    TestDb db;
    const auto counter = db.connect();
    makeOnce(*counter);
    cutConnection(db, *counter);
    const auto work = [&] {
        counter->queue(kFirst, {1});
        return counter->scalar(QStringLiteral("select count(*) from once")).toInt();
    };
    if (asAnAction) {
        QCOMPARE(inTransaction(*counter, work), 1);
    } else {
        Transaction transaction(*counter);
        QCOMPARE(work(), 1);
        transaction.commit();
    }
    QCOMPARE(counter->reconnections(), 1);
    QCOMPARE(counter->actionsRunAgain(), 0);
    QCOMPARE(db.rows(QStringLiteral("select id from once")), QStringList{"1"});
}

QTEST_GUILESS_MAIN(ServerStatementsTest)
#include "tst_serverstatements.moc"
