#include "store/store.h"

#include "store/dberror.h"
#include "store/keptstatements.h"
#include "store/filestatement.h"
#include "store/serverdialect.h"
#include "store/sqlitedialect.h"
#include "store/schema.h"
#include "store/serverstatements.h"

#include "log/log.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QSqlError>
#include <QThread>
#include <QUrl>
#include <QUuid>

namespace zelvor {

namespace {

// An empty field is stored as empty text, as typed: Qt would bind a null text as NULL.
// A value meant to be NULL is passed as QVariant().
QVariant boundValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

// A file left with its journal after an unclean end must be read with it; else the engine is told
// the file cannot change, so that it creates no journal files to read it.
bool readsWithoutJournal(const QString& path, Store::Access access)
{
    return access == Store::Access::LookOnly && !QFile::exists(path + QStringLiteral("-wal")) &&
           !QFile::exists(path + QStringLiteral("-journal"));
}

QString connectOptions(Store::Access access)
{
    switch (access) {
    case Store::Access::ReadWrite:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    case Store::Access::ReadOnly:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY");
    case Store::Access::LookOnly:
        return QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
    }
    return {};
}

// A file name as the engine reads it: a URI for LookOnly, its ? # and % escaped.
QString sqliteName(const QString& path, Store::Access access)
{
    if (access != Store::Access::LookOnly)
        return path;
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return uri + (readsWithoutJournal(path, access) ? QStringLiteral("?immutable=1") : QStringLiteral("?mode=ro"));
}

QString newConnectionName()
{
    return QStringLiteral("zelvor-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

const QString kReconnecting = QStringLiteral("Reconnecting to the server…");
// A wait shorter than this is not told: the clerk would only see a flicker.
constexpr int kMomentMs = 700;
// While the server stays away, how often a counter's reads try it again.
constexpr int kAwayRetryMs = 3000;
constexpr int kPollMs = 50;

// A statement that only reads runs again on a new connection when the old one was lost under it.
bool isRead(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toLower();
    return head == QLatin1String("select") || head.startsWith(QLatin1String("with "));
}

} // namespace

Store::Store(const QString& path, Access access)
    : m_dialect(std::make_unique<SqliteDialect>()), m_connectionName(newConnectionName()), m_path(path),
      m_kept(std::make_unique<KeptStatements>())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect->driverName(), m_connectionName);
    db.setDatabaseName(sqliteName(path, access));
    db.setConnectOptions(connectOptions(access));
    if (!db.open())
        throw DbError(db.lastError(), QStringLiteral("open ") + path);
}

Store::Store(const ServerAddress& server)
    : m_dialect(std::make_unique<ServerDialect>()), m_connectionName(newConnectionName()), m_path(server.described()), m_server(server),
      m_statements(std::make_unique<ServerStatements>(serverClient()))
{
    const QString where = QStringLiteral("The database server %1 cannot be reached").arg(m_path);
    if (!QSqlDatabase::isDriverAvailable(m_dialect->driverName()))
        throw UserError(where + QStringLiteral(": the program's PostgreSQL driver (QPSQL) is not installed. Install "
                                               "the package libqt6sql6-psql (sudo apt-get install libqt6sql6-psql), "
                                               "then start ZELVOR again."));
    QSqlDatabase::addDatabase(m_dialect->driverName(), m_connectionName);
    if (const std::optional<QString> reason = openServerConnection()) {
        QSqlDatabase::removeDatabase(m_connectionName);
        throw UserError(QStringLiteral("%1: %2").arg(where, *reason));
    }
}

std::optional<QString> Store::openServerConnection() const
{
    // A new connection has prepared nothing yet.
    m_statements->forget();
    QSqlDatabase db = database();
    db.close();
    db.setHostName(m_server.host);
    db.setPort(m_server.port);
    db.setDatabaseName(m_server.database);
    db.setUserName(m_server.user);
    db.setPassword(m_server.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        const QString serverSaid = db.lastError().databaseText().trimmed();
        const QString reason = serverSaid.isEmpty() ? db.lastError().text() : serverSaid;
        // The connection is let go of before it is tried again or removed, so that nothing is left in use.
        db.close();
        return reason;
    }
    // A row another counter holds is waited for no longer than a lock is.
    QSqlQuery bounds(db);
    if (!bounds.exec(m_dialect->lockBound(m_lockBoundMs)))
        return bounds.lastError().text();
    return std::nullopt;
}

void Store::setBounds(int lockMs, int reconnectMs)
{
    m_lockBoundMs = lockMs;
    m_reconnectBoundMs = reconnectMs;
    if (const QString bound = m_dialect->lockBound(lockMs); !bound.isEmpty())
        exec(bound);
}

bool Store::connectionLost() const
{
    return m_dialect->connectionBad(database());
}

bool Store::tell(const QString& text) const
{
    return !m_waitWatcher || m_waitWatcher(text);
}

void Store::reconnect() const
{
    // Only a connection found lost is made again (never the file's, which is not lost).
    if (!m_lost)
        return;
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    std::optional<QString> reason;
    for (;;) {
        reason = openServerConnection();
        if (!reason || waited.elapsed() >= m_reconnectBoundMs)
            break;
        if (waited.elapsed() >= kMomentMs) {
            told = true;
            if (!tell(kReconnecting))
                break;
        }
        QThread::msleep(200);
    }
    if (told)
        tell({});
    if (reason) {
        m_lost = true;
        m_awaySince.start();
        qCWarning(logDatabase).noquote() << QStringLiteral("the server %1 stays away: %2").arg(m_path, *reason);
        throw UserError(QStringLiteral("The database server %1 cannot be reached: %2. Nothing was stored since; ZELVOR "
                                       "tries the server again at the next action, with no restart. Check that the "
                                       "server is running and the network is up.")
                            .arg(m_path, *reason));
    }
    m_lost = false;
    m_awaySince.invalidate();
    ++m_reconnections;
    m_lastReconnectMs = waited.elapsed();
    qCInfo(logDatabase).noquote() << QStringLiteral("connected again to %1 after %2 ms").arg(m_path).arg(waited.elapsed());
    // The old connection's claims ended with it: each is taken again, unless another counter took it meanwhile.
    for (Claim& claim : m_claims) {
        if (!claim.held)
            continue;
        QSqlQuery taken(database());
        taken.prepare(m_dialect->claimStatement());
        taken.addBindValue(claim.name.toLower());
        claim.held = taken.exec() && taken.next() && taken.value(0).toBool();
    }
}

void Store::ensureConnected(bool reading) const
{
    if (!m_lost)
        return;
    if (transactionOpen())
        throw ConnectionLost(DbError(QStringLiteral("0"), QStringLiteral("the connection to the server was lost"), {}), false);
    if (!m_awaySince.isValid())
        return reconnect();
    const QString away = QStringLiteral("The database server %1 is still away: nothing was stored. Try again when it "
                                        "is back; ZELVOR connects again by itself.")
                             .arg(m_path);
    // Reads (one per keystroke, say) try the server again now and then; a change the clerk asks for
    // tries it at once, so that it works as soon as the server is back.
    if (reading && m_awaySince.elapsed() < kAwayRetryMs)
        throw QuietError(away);
    // One quick try, not the wait with its message: the clerk was told once already.
    if (openServerConnection()) {
        m_awaySince.restart();
        if (reading)
            throw QuietError(away);
        throw UserError(away);
    }
    m_lost = false;
    m_awaySince.invalidate();
    ++m_reconnections;
}

Store::~Store()
{
    m_kept.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

const ClientLibrary& Store::serverClient() const
{
    if (engine() != Engine::Server)
        throw UserError(QStringLiteral("%1 is a shop's file, not a database server.").arg(m_path));
    return static_cast<const ServerDialect&>(*m_dialect).client();
}

QSqlDatabase Store::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString Store::startsWith(const QString& column) const
{
    return m_dialect->startsWith(column);
}

QString Store::caseKey(const QString& text) const
{
    return m_dialect->caseKey(text);
}

QString Store::nameKey(const QString& column) const
{
    return m_dialect->nameKey(column);
}

QString Store::startsWithUnindexed(const QString& column) const
{
    return m_dialect->startsWithUnindexed(column);
}

void Store::lock(const QString& name, const QString& what, std::optional<int> boundMs) const
{
    const QString attempt = m_dialect->lockAttempt();
    if (attempt.isEmpty())
        return;
    QElapsedTimer waited;
    waited.start();
    // A moment's wait is tried in short steps, untold.
    while (waited.elapsed() < kMomentMs) {
        if (scalar(attempt, {name.toLower()}).toBool())
            return;
        QThread::msleep(kPollMs);
    }
    // Then the clerk is told, and the server waits: it finds two counters waiting for each other
    // (the action is then run again), and its lock bound ends a longer wait.
    const QString saving = what.isEmpty() ? QStringLiteral("the same entry") : what;
    const QString told = QStringLiteral("Another counter is saving %1…").arg(saving);
    const UserError stillSaving(
        QStringLiteral("Another counter is still saving %1: nothing was stored. Try again in a moment.").arg(saving));
    if (!tell(told)) {
        tell({});
        throw stillSaving;
    }
    if (boundMs)
        exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(*boundMs));
    // The program stays alive while the server waits, so that the wait window shows and its Cancel works.
    const WaitEnd end = m_dialect->waitForLock(database(), name.toLower(), [&] { return tell(told); });
    tell({});
    switch (end.kind) {
    case WaitEnd::Kind::Done:
        return;
    case WaitEnd::Kind::GivenUp:
        throw stillSaving;
    case WaitEnd::Kind::Lost:
        m_lost = true;
        throw ConnectionLost(DbError(end.number, end.message, QStringLiteral("lock ") + name), false);
    case WaitEnd::Kind::Refused:
        if (m_dialect->isLockTimeout(end.number))
            throw stillSaving;
        throw DbError(end.number, end.message, QStringLiteral("lock ") + name);
    }
}

bool Store::claim(const QString& slot, const QString& name, qint64 seen) const
{
    Claim& claimed = m_claims[slot];
    if (claimed.name.compare(name, Qt::CaseInsensitive) != 0) {
        letGo(slot);
        m_claims[slot] = Claim{name, seen, false};
    }
    m_claims[slot].seen = seen;
    if (!m_claims[slot].held)
        m_claims[slot].held = m_dialect->claimStatement().isEmpty()
            || scalar(m_dialect->claimStatement(), {name.toLower()}).toBool();
    return m_claims[slot].held;
}

std::optional<Claim> Store::claimOf(const QString& slot) const
{
    const auto found = m_claims.constFind(slot);
    return found == m_claims.constEnd() ? std::nullopt : std::optional<Claim>(*found);
}

void Store::noteSeen(const QString& slot, qint64 seen) const
{
    if (m_claims.contains(slot))
        m_claims[slot].seen = seen;
}

void Store::letGo(const QString& slot) const
{
    const Claim claimed = m_claims.take(slot);
    if (claimed.held && !m_lost && !m_dialect->letGoStatement().isEmpty())
        scalar(m_dialect->letGoStatement(), {claimed.name.toLower()});
}

QString Store::rowKey(const QString& table, const QString& alias) const
{
    const QString key = m_dialect->rowKey(table);
    return alias.isEmpty() ? key : alias + QLatin1Char('.') + key;
}

QString Store::forUpdate() const
{
    return m_dialect->forUpdate();
}

QString Store::asLineNumber(const QString& column) const
{
    return m_dialect->asLineNumber(column);
}

QString Store::inNumberList(const QString& column) const
{
    return m_dialect->inNumberList(column);
}

namespace {

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

// The name as the statement writes it, the first time it stands there as a whole word. A plain
// search: the grids read their headers after every Add, and compiling a pattern per column cost
// more than reading the rows.
std::optional<QString> writtenAs(const QString& sql, const QString& name)
{
    for (qsizetype at = sql.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = sql.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + name.size();
        if ((at == 0 || !isWordCharacter(sql.at(at - 1))) && (end == sql.size() || !isWordCharacter(sql.at(end))))
            return sql.mid(at, name.size());
    }
    return std::nullopt;
}

} // namespace

QString columnLabel(const QSqlQuery& query, int column)
{
    const QString name = query.record().fieldName(column);
    if (name != name.toLower())
        return name;
    if (const std::optional<QString> written = writtenAs(query.lastQuery(), name))
        return *written;
    for (const Table& table : schemaTables()) {
        for (const Column& known : table.columns) {
            if (name.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
                return QLatin1String(known.name);
        }
    }
    return name;
}

QSqlQuery Store::query(const QString& sql, const QVariantList& values) const
{
    if (m_observer)
        m_observer(sql, values);
    const bool reading = isRead(sql);
    ensureConnected(reading);
    try {
        return run(sql, values);
    } catch (const ConnectionLost&) {
        if (transactionOpen())
            throw;
        // Whether a change that ran on its own reached the server before the connection went is not known.
        if (!reading)
            reportLostAction(*this, true);
    }
    reconnect();
    return run(sql, values);
}

QSqlQuery Store::run(const QString& sql, const QVariantList& values) const
{
    if (m_statements && ServerStatements::serves(sql, values)) {
        QVariantList bound;
        bound.reserve(values.size());
        for (const QVariant& value : values)
            bound << boundValue(value);
        QSqlQuery q = m_statements->run(database(), sql, bound, transactionOpen());
        if (q.lastError().isValid())
            refuse(q, sql);
        return q;
    }
    QSqlQuery q(database());
    q.setForwardOnly(m_dialect->readsRowsAsTheyCome());
    // A statement without values runs as it is: the server cannot prepare one that changes the schema.
    if (values.isEmpty()) {
        if (!q.exec(sql))
            refuse(q, sql);
        if (m_statements && ServerStatements::mayChangeSchema(sql))
            m_statements->forgetAfterSchemaChange();
        return q;
    }
    if (!q.prepare(sql))
        refuse(q, sql);
    for (const QVariant& value : values)
        q.addBindValue(boundValue(value));
    if (!q.exec())
        refuse(q, sql);
    return q;
}

void Store::refuse(const QSqlQuery& q, const QString& sql) const
{
    const DbError error(q.lastError(), sql);
    if (connectionLost()) {
        m_lost = true;
        throw ConnectionLost(error, false);
    }
    if (m_dialect->isLockTimeout(error.number()))
        throw WaitTooLong(QStringLiteral("Another counter held what this action changes for longer than %1 seconds: "
                                       "nothing was stored. Try again in a moment.")
                            .arg(m_lockBoundMs / 1000.0));
    throw error;
}

void Store::exec(const QString& sql, const QVariantList& values) const
{
    if (keepsCompiled(values)) {
        runKept(sql, values).finish();
        return;
    }
    query(sql, values);
}

bool Store::keepsCompiled(const QVariantList& values) const
{
    return m_kept && !values.isEmpty();
}

QSqlQuery& Store::runKept(const QString& sql, const QVariantList& values) const
{
    if (m_observer)
        m_observer(sql, values);
    QSqlQuery* q = m_kept->find(sql);
    if (!q) {
        QSqlQuery compiled(database());
        compiled.setForwardOnly(true);
        if (!compiled.prepare(sql))
            refuse(compiled, sql);
        q = &m_kept->keep(sql, std::move(compiled));
    }
    for (int i = 0; i < values.size(); ++i)
        q->bindValue(i, boundValue(values.at(i)));
    if (!q->exec())
        refuse(*q, sql);
    return *q;
}

RepeatedStatement::RepeatedStatement(const Store& store, const QString& sql) : m_query(store.database()), m_sql(sql)
{
    if (store.engine() == Engine::SQLite)
        m_file = std::make_unique<FileStatement>(store, sql);
    else if (!m_query.prepare(sql))
        throw DbError(m_query.lastError(), sql);
}

RepeatedStatement::~RepeatedStatement() = default;

void RepeatedStatement::exec(const QVariantList& values)
{
    rows(values);
}

QVector<QVariantList> RepeatedStatement::rows(const QVariantList& values)
{
    if (m_file)
        return m_file->run(values);
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, boundValue(values.at(i)));
    if (!m_query.exec())
        throw DbError(m_query.lastError(), m_sql);
    QVector<QVariantList> found;
    while (m_query.next()) {
        QVariantList row;
        for (int c = 0; c < m_query.record().count(); ++c)
            row << m_query.value(c);
        found << row;
    }
    return found;
}

QVariant Store::scalar(const QString& sql, const QVariantList& values) const
{
    if (keepsCompiled(values)) {
        QSqlQuery& kept = runKept(sql, values);
        const QVariant value = kept.next() ? kept.value(0) : QVariant();
        kept.finish();
        return value;
    }
    QSqlQuery q = query(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

bool isRaceLost(const Store& store, const DbError& error)
{
    return store.dialect().isRetryable(error.number());
}

void waitBeforeRetry(int attempt)
{
    QThread::msleep(QRandomGenerator::global()->bounded(5, 20) * attempt);
}

void reportLostAction(const Store& store, bool outcomeUnknown)
{
    if (outcomeUnknown)
        throw UserError(QStringLiteral("The connection to the database server %1 was lost while this was being saved: "
                                       "whether it was stored is not known. Look it up (recall the voucher) before "
                                       "keying it again.")
                            .arg(store.path()));
    throw UserError(QStringLiteral("The connection to the database server %1 was lost and could not be made again: "
                                   "nothing of this was stored, and the screen keeps what was typed. Try again when the "
                                   "server is back; ZELVOR connects again by itself, with no restart.")
                        .arg(store.path()));
}

Transaction::Transaction(const Store& store) : m_store(store), m_depth(store.m_transactionDepth + 1)
{
    if (m_depth == 1) {
        m_store.ensureConnected(false);
        QSqlDatabase db = m_store.database();
        try {
            m_store.dialect().begin(db);
        } catch (const DbError&) {
            // A connection found lost at the start has done nothing of this transaction yet.
            if (!m_store.connectionLost())
                throw;
            m_store.m_lost = true;
            m_store.reconnect();
            db = m_store.database();
            m_store.dialect().begin(db);
        }
    } else {
        m_store.exec(QStringLiteral("SAVEPOINT inner%1").arg(m_depth));
    }
    m_store.m_transactionDepth = m_depth;
}

Transaction::~Transaction()
{
    m_store.m_transactionDepth = m_depth - 1;
    if (!m_open)
        return;
    try {
        if (m_depth == 1) {
            QSqlDatabase db = m_store.database();
            m_store.dialect().rollback(db);
        } else {
            m_store.exec(QStringLiteral("ROLLBACK TO SAVEPOINT inner%1").arg(m_depth));
            m_store.exec(QStringLiteral("RELEASE SAVEPOINT inner%1").arg(m_depth));
        }
    } catch (const UserError&) {
        // The engine may already have rolled back on its own (a full disk, a lost connection); nothing
        // is left to undo.
    }
}

void Transaction::commit()
{
    if (m_depth == 1) {
        QSqlDatabase db = m_store.database();
        try {
            m_store.dialect().commit(db);
        } catch (const DbError& error) {
            if (!m_store.connectionLost())
                throw;
            m_store.m_lost = true;
            m_open = false;
            throw ConnectionLost(error, true);
        }
    } else {
        m_store.exec(QStringLiteral("RELEASE SAVEPOINT inner%1").arg(m_depth));
    }
    m_open = false;
}

} // namespace zelvor
