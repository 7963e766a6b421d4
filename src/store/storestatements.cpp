#include "store/store.h"

#include "store/dberror.h"
#include "store/fileresult.h"
#include "store/filestatement.h"
#include "store/keptstatements.h"
#include "store/schema.h"
#include "store/serverstatements.h"

#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>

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

// A statement that only reads runs again on a new connection when the old one was lost under it.
bool isRead(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toLower();
    return head == QLatin1String("select") || head.startsWith(QLatin1String("with "));
}

} // namespace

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

template <typename Run>
auto Store::runOnceMoreIfLost(bool reading, const Run& attempt) const -> decltype(attempt())
{
    ensureConnected(reading);
    try {
        return attempt();
    } catch (const ConnectionLost&) {
        if (transactionOpen())
            throw;
        // Whether a change that ran on its own reached the server before the connection went is not known.
        if (!reading)
            reportLostAction(*this, true);
    }
    reconnect();
    return attempt();
}

QSqlQuery Store::query(const QString& sql, const QVariantList& values) const
{
    if (m_observer)
        m_observer(sql, values);
    return runOnceMoreIfLost(isRead(sql), [&] { return run(sql, values); });
}

QSqlQuery Store::run(const QString& sql, const QVariantList& values) const
{
    if (m_kept)
        return runKept(sql, values);
    if (m_statements && ServerStatements::serves(sql, values))
        return std::move(runTogether({{sql, values}}).front());
    sendQueued();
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

std::vector<QSqlQuery> Store::runTogether(const QVector<Statement>& statements) const
{
    QVector<ServerStatements::Together> bound;
    for (const Statement& statement : statements) {
        QVariantList values;
        values.reserve(statement.values.size());
        for (const QVariant& value : statement.values)
            values << boundValue(value);
        bound.push_back({statement.sql, values});
    }
    std::vector<QSqlQuery> answers = m_statements->runAll(database(), bound, transactionOpen());
    if (answers.front().lastError().isValid() && begunAgain())
        answers = m_statements->runAll(database(), bound, true);
    // The refused statement may be one that was queued before these.
    if (answers.front().lastError().isValid())
        refuse(answers.front(), answers.front().lastQuery());
    return answers;
}

std::vector<QSqlQuery> Store::queries(const QVector<Statement>& statements) const
{
    const bool together = m_statements && std::all_of(statements.begin(), statements.end(), [](const Statement& s) {
        return ServerStatements::serves(s.sql, s.values);
    });
    if (!together || statements.isEmpty()) {
        std::vector<QSqlQuery> each;
        for (const Statement& statement : statements)
            each.push_back(query(statement.sql, statement.values));
        return each;
    }
    bool reading = true;
    for (const Statement& statement : statements) {
        if (m_observer)
            m_observer(statement.sql, statement.values);
        reading = reading && isRead(statement.sql);
    }
    return runOnceMoreIfLost(reading, [&] { return runTogether(statements); });
}

void Store::refuse(const QSqlQuery& q, const QString& sql) const
{
    refuse(DbError(q.lastError(), sql));
}

void Store::refuse(const DbError& error) const
{
    if (connectionLost()) {
        m_lost = true;
        throw ConnectionLost(error, false);
    }
    if (m_dialect->isLockTimeout(error.number()))
        throw waitedTooLong();
    throw error;
}

WaitTooLong Store::waitedTooLong() const
{
    return WaitTooLong(QStringLiteral("Another counter held what this action changes for longer than %1 seconds: "
                                      "nothing was stored. Try again in a moment.")
                           .arg(m_lockBoundMs / 1000.0));
}

void Store::exec(const QString& sql, const QVariantList& values) const
{
    query(sql, values);
}

namespace {

// More than this many waiting are sent anyway: the server's answers to them must not fill the
// connection while the program is still sending.
constexpr qsizetype kMostQueued = 64;

} // namespace

void Store::queue(const QString& sql, const QVariantList& values) const
{
    if (!m_statements || !transactionOpen() || !ServerStatements::serves(sql, values))
        return exec(sql, values);
    if (m_observer)
        m_observer(sql, values);
    ensureConnected(false);
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant& value : values)
        bound << boundValue(value);
    m_statements->queue(sql, bound);
    if (m_statements->queued() >= kMostQueued)
        sendQueued();
}

void Store::sendQueued() const
{
    if (!m_statements)
        return;
    QSqlQuery sent = m_statements->sendQueued(database());
    if (sent.lastError().isValid() && begunAgain())
        sent = m_statements->sendQueued(database());
    if (sent.lastError().isValid())
        refuse(sent, sent.lastQuery());
}

bool Store::begunAgain() const
{
    if (!transactionOpen() || !m_statements->beginWaiting() || !connectionLost())
        return false;
    // A connection found lost at a transaction's start has done nothing of it: it is made again,
    // and what waited is sent on the new one.
    std::vector<ServerStatements::Statement> waiting = m_statements->takeQueued();
    m_lost = true;
    reconnect();
    m_statements->putBack(std::move(waiting));
    return true;
}

QSqlQuery Store::runKept(const QString& sql, const QVariantList& values) const
{
    std::shared_ptr<FileStatement> statement = m_kept->statement(database(), sql);
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant& value : values)
        bound << boundValue(value);
    try {
        statement->start(bound);
        return QSqlQuery(new FileResult(database().driver(), std::move(statement), sql));
    } catch (const DbError& error) {
        // A statement outside a transaction that met another counter's write for longer than the bound.
        if (m_dialect->isLockTimeout(error.number()))
            throw waitedTooLong();
        throw;
    }
}

RepeatedStatement::RepeatedStatement(const Store& store, const QString& sql)
    : m_store(store), m_query(store.database()), m_sql(sql)
{
    if (store.m_kept) {
        m_file = store.m_kept->statement(store.database(), sql);
        return;
    }
    store.sendQueued();
    if (!m_query.prepare(sql))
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
    m_store.sendQueued();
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
    QSqlQuery q = query(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

QSqlRecord Store::firstRow(const QString& sql, const QVariantList& values) const
{
    QSqlQuery q = query(sql, values);
    return q.next() ? q.record() : QSqlRecord();
}

} // namespace zelvor
