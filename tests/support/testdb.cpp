#include "support/testdb.h"

#include "store/database.h"
#include "store/dberror.h"
#include "store/schema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QUuid>

namespace zelvor::test {

namespace {

// One connection for the whole test program, to make and drop the test databases. It lives
// until the program ends.
const Store& maintenance()
{
    static const Store* const store = [] {
        try {
            return new Store(testServer());
        } catch (const UserError& error) {
            qFatal("the test server cannot be reached: %s", qPrintable(error.text()));
        }
    }();
    return *store;
}

void runOrDie(const Store& store, const QString& sql)
{
    try {
        // A read first, which makes the connection again when a test restarted the server.
        store.scalar(QStringLiteral("select 1"));
        store.exec(sql);
    } catch (const UserError& error) {
        qFatal("%s in: %s", qPrintable(error.text()), qPrintable(sql));
    }
}

QString newDatabaseName()
{
    return QStringLiteral("zt_") + QUuid::createUuid().toString(QUuid::Id128);
}

// A database with the shop's schema that this test program's databases are copied from: copying
// is cheaper than creating every table again for each test.
const QString& schemaTemplate()
{
    static const QString name = [] {
        ServerAddress server = testServer();
        server.database = newDatabaseName();
        runOrDie(maintenance(), QStringLiteral("CREATE DATABASE %1").arg(server.database));
        openServer(server);
        return server.database;
    }();
    return name;
}

} // namespace

Engine testEngine()
{
    const QByteArray engine = qgetenv("ZELVOR_TEST_ENGINE");
    if (engine.isEmpty() || engine == "sqlite")
        return Engine::SQLite;
    if (engine == "server")
        return Engine::Server;
    qFatal("ZELVOR_TEST_ENGINE is %s; it takes sqlite or server", engine.constData());
}

ServerAddress testServer()
{
    const QString stateFile = qEnvironmentVariable("ZELVOR_TEST_SERVER");
    QFile state(stateFile);
    if (stateFile.isEmpty() || !state.open(QIODevice::ReadOnly))
        qFatal("no test server: ZELVOR_TEST_SERVER (%s) names no file written by scripts/test-server start",
               qPrintable(stateFile));
    const QStringList fields = QString::fromUtf8(state.readAll()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 3)
        qFatal("the test server file %s says no host, port and user", qPrintable(stateFile));
    return {fields.at(0), fields.at(1).toInt(), QStringLiteral("postgres"), fields.at(2), QStringLiteral("quvexmo7254")};
}

TestDb::TestDb(Start start) : TestDb(testEngine(), start)
{
}

TestDb::TestDb(Engine engine, Start start)
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder");
    const bool withSchema = start == Start::WithSchema;
    if (engine == Engine::SQLite) {
        m_store = withSchema ? createDatabase(path()) : std::make_unique<Store>(path());
        return;
    }
    m_server = testServer();
    m_server.database = newDatabaseName();
    const QString from = withSchema ? schemaTemplate() : QStringLiteral("template1");
    runOrDie(maintenance(), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_server.database, from));
    m_store = withSchema ? openServer(m_server) : std::make_unique<Store>(m_server);
}

TestDb::~TestDb()
{
    if (m_server.database.isEmpty())
        return;
    m_store.reset();
    runOrDie(maintenance(), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_server.database));
}

std::unique_ptr<Store> TestDb::connect() const
{
    if (m_server.database.isEmpty())
        return std::make_unique<Store>(path());
    return std::make_unique<Store>(m_server);
}

std::unique_ptr<Store> TestDb::reopen() const
{
    if (m_server.database.isEmpty())
        return openDatabase(path(), folder() + QStringLiteral("/backups"));
    return openServer(m_server);
}

QStringList TestDb::tables() const
{
    const QString sql = engine() == Engine::SQLite
        ? QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")
        : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() ORDER BY 1");
    return rows(sql);
}

QString TestDb::serverPlan(const QString& sql, const QVariantList& values) const
{
    // The test tables are small: without this the planner would read them whole whatever indexes
    // there are. It still reads a table whole when no index can answer.
    // The driver prepares a statement and executes it with its values, so that is what is explained.
    QString prepared = sql;
    QStringList literals;
    for (int n = 1; prepared.contains(QLatin1Char('?')); ++n)
        prepared.replace(prepared.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(n));
    for (const QVariant& value : values)
        literals << QLatin1Char('\'') + value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    // As the server's own upkeep would have it in a shop.
    exec(QStringLiteral("ANALYZE"));
    exec(QStringLiteral("SET enable_seqscan = off"));
    exec(QStringLiteral("PREPARE explained AS ") + prepared);
    const QString execute = literals.isEmpty() ? QStringLiteral("explained") : QStringLiteral("explained (%1)").arg(literals.join(QLatin1Char(',')));
    const QString plan = rows(QStringLiteral("EXPLAIN EXECUTE ") + execute).join(QLatin1Char('\n'));
    exec(QStringLiteral("DEALLOCATE explained"));
    exec(QStringLiteral("SET enable_seqscan = on"));
    return plan;
}

bool TestDb::sortsRows(const QString& sql, const QVariantList& values) const
{
    const QString plan = engine() == Engine::SQLite
        ? rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values).join(QLatin1Char('\n'))
        : serverPlan(sql, values);
    static const QRegularExpression sorting(QStringLiteral("USE TEMP B-TREE|\\bSort\\b"));
    const bool sorts = sorting.match(plan).hasMatch();
    if (sorts)
        qWarning("%s: %s", qPrintable(sql), qPrintable(plan));
    return sorts;
}

bool TestDb::usesIndex(const QString& sql, const QVariantList& values, const QString& column) const
{
    if (engine() == Engine::SQLite) {
        // A plan reads nothing from the file, so it would not see an index another connection
        // made (an upgrade's) until something is read.
        rows(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
        // Every table read is a search of an index, none a scan of the whole table.
        const QStringList plan = rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, values);
        bool searched = false;
        for (const QString& step : plan) {
            const QString detail = step.section(QLatin1Char('|'), -1);
            const bool search = detail.startsWith(QLatin1String("SEARCH "));
            if (detail.startsWith(QLatin1String("SCAN ")) || (search && !detail.contains(column))) {
                searched = false;
                break;
            }
            searched = searched || search;
        }
        if (!searched)
            qWarning("%s: %s", qPrintable(sql), qPrintable(plan.join(QLatin1Char('\n'))));
        return searched;
    }
    const QString plan = serverPlan(sql, values);
    // An index read whole in place of the table does not count: it has to be searched, or be a
    // partial index, which holds only the rows asked for.
    bool partial = false;
    const QRegularExpression scan(QStringLiteral("Index (?:Only )?Scan (?:using|on) (\\w+)"));
    for (auto match = scan.globalMatch(plan); match.hasNext();)
        partial = partial || m_store->scalar(QStringLiteral("SELECT indpred IS NOT NULL FROM pg_index WHERE indexrelid = ?::regclass"),
                                             {match.next().captured(1)}).toBool();
    bool searched = (plan.contains(QLatin1String("Index Cond")) || partial) && !plan.contains(QLatin1String("Seq Scan"));
    for (const QString& step : plan.split(QLatin1Char('\n'))) {
        if (step.contains(QLatin1String("Index Cond")) && !step.contains(column))
            searched = false;
    }
    if (!searched)
        qWarning("%s: %s", qPrintable(sql), qPrintable(plan));
    return searched;
}

QString TestDb::path() const
{
    return m_dir.filePath(QStringLiteral("zelvor.db"));
}

void TestDb::exec(const QString& sql, const QVariantList& values) const
{
    try {
        m_store->exec(sql, values);
    } catch (const DbError& error) {
        QFAIL(qPrintable(error.text() + QStringLiteral(" in: ") + error.statement()));
    }
}

int TestDb::count(const QString& table) const
{
    return m_store->scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

QStringList TestDb::rows(const QString& sql, const QVariantList& values) const
{
    QStringList result;
    try {
        QSqlQuery q = m_store->query(sql, values);
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c) {
                const QVariant v = q.value(c);
                // A truth comes back as 1 or 0 from either engine.
                if (v.typeId() == QMetaType::Bool)
                    cells << (v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
                else
                    cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            result << cells.join(QLatin1Char('|'));
        }
    } catch (const DbError& error) {
        qWarning("%s in: %s", qPrintable(error.text()), qPrintable(error.statement()));
        result << QStringLiteral("ERROR ") + error.text();
    }
    return result;
}

// A trigger that refuses every change of one kind (INSERT or UPDATE) to table.
static void failChanges(const TestDb& db, const QString& kind, const QString& table)
{
    const QString name = QStringLiteral("fail_%1_%2").arg(kind.toLower(), table);
    if (db.engine() == Engine::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                    .arg(name, kind, table));
        return;
    }
    db.exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$"
                           " BEGIN RAISE EXCEPTION 'injected failure'; END $$").arg(name));
    db.exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, kind, table));
}

void TestDb::failInserts(const QString& table) const
{
    failChanges(*this, QStringLiteral("INSERT"), table);
}

void TestDb::failUpdates(const QString& table) const
{
    failChanges(*this, QStringLiteral("UPDATE"), table);
}

} // namespace zelvor::test
