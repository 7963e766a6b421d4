/*
 * Sends the store's statements through libpq's pipeline mode, so that several share one round
 * trip. queueBegin() and queue() only collect; run(), runAll(), sendQueued() and commit() go
 * through sendAll(), which puts what waits in front of the caller's own statements, reads the
 * answers in sending order and hands back queries for the caller's own. Statements marked kept are
 * prepared once on a connection, under a name found in m_names by their text, while BEGIN and
 * COMMIT go unprepared. m_beginWaiting says that the open transaction has not reached the server,
 * which decides whether a rollback must be sent and whether the queue may survive a lost
 * connection.
 */
#include "store/serverstatements.h"

#include "store/serverresult.h"
#include "store/servertext.h"

#include <QSqlDriver>
#include <QSqlError>
#include <vector>

namespace zelvor {

namespace {

// Past this many kept statements (texts made anew for each use would grow it), all are let go of.
constexpr qsizetype kMostKept = 500;

// Only leading letters count: " SELECT 1" gives "select", while text that opens with a bracket or
// a comment gives an empty word.
QString firstWord(const QString& sql)
{
    const QString trimmed = sql.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed.at(end).isLetter())
        ++end;
    return trimmed.left(end).toLower();
}

// The driver's "?" marks as the server numbers them ($1, $2, …); a ? inside quotes is text.
QByteArray numberedMarks(const QString& sql)
{
    // For example, "a = ? and b = '?'" becomes "a = $1 and b = '?'".
    QString numbered;
    numbered.reserve(sql.size() + 16);
    QChar quote;
    int marks = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            // A doubled quote closes the text and opens it again at once, so a ? after it is still
            // left alone.
            if (c == quote)
                quote = QChar();
            numbered += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            numbered += c;
        } else if (c == u'?') {
            numbered += u'$' + QString::number(++marks);
        } else {
            numbered += c;
        }
    }
    return numbered.toUtf8();
}

// Whether a kept statement no longer fits the schema: its result's columns changed, or the
// server no longer has it.
bool isPreparedAnew(const QString& code)
{
    return code == QLatin1String("0A000") || code == QLatin1String("26000");
}

} // namespace

// Gives null when there is no driver or its handle is not a libpq connection; sendAll() then
// reports the statement as failed.
PGconn* connectionHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    const char* type = handle.typeName();
    if (!handle.isValid() || (qstrcmp(type, "PGconn*") != 0 && qstrcmp(type, "pg_conn*") != 0))
        return nullptr;
    // The variant holds the pointer itself, so its data is a pointer to that pointer. The type
    // names checked above are what make this cast valid.
    return *static_cast<PGconn* const*>(handle.constData());
}

bool ServerStatements::serves(const QString& sql, const QVariantList& values)
{
    // A write without bound values is turned down here, while a select or with passes either way.
    const QString word = firstWord(sql);
    return word == QLatin1String("select") || word == QLatin1String("with")
        || (!values.isEmpty()
            && (word == QLatin1String("insert") || word == QLatin1String("update") || word == QLatin1String("delete")));
}

bool ServerStatements::mayChangeSchema(const QString& sql)
{
    // Answers by exclusion: create, alter, drop, and also text with no leading word, count as able
    // to change the schema.
    static const QStringList kept{QStringLiteral("select"),   QStringLiteral("with"),     QStringLiteral("insert"),
                                  QStringLiteral("update"),   QStringLiteral("delete"),   QStringLiteral("set"),
                                  QStringLiteral("savepoint"), QStringLiteral("release"), QStringLiteral("rollback"),
                                  QStringLiteral("begin"),    QStringLiteral("commit"),   QStringLiteral("lock"),
                                  QStringLiteral("analyze"),  QStringLiteral("vacuum")};
    return !kept.contains(firstWord(sql));
}

void ServerStatements::queueBegin()
{
    m_queued.push_back({QStringLiteral("BEGIN"), {}, {}, false});
    m_beginWaiting = true;
}

// The values are turned into text now, but a refusal by the server shows only in the round trip
// that later carries the statement.
void ServerStatements::queue(const QString& sql, const QVariantList& values)
{
    m_queued.push_back(statement(sql, values));
}

ServerStatements::Statement ServerStatements::statement(const QString& sql, const QVariantList& values)
{
    Statement made{sql, {}, {}, true};
    made.texts.reserve(std::size_t(values.size()));
    made.nulls.reserve(std::size_t(values.size()));
    for (const QVariant& value : values) {
        // A null and an empty text look alike as bytes; the flag beside it is what tells send() to
        // pass a null pointer.
        made.texts.push_back(value.isNull() ? QByteArray() : serverText(value));
        made.nulls.push_back(value.isNull());
    }
    return made;
}

QSqlQuery ServerStatements::run(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                                bool inTransaction)
{
    return std::move(runAll(db, {{sql, values}}, inTransaction).front());
}

// Gives one query for each statement when all succeed, but a single query holding the error when
// one fails. The list must not be empty, as the first answer is read here and in run().
std::vector<QSqlQuery> ServerStatements::runAll(const QSqlDatabase& db, const QVector<Together>& statements,
                                                bool inTransaction)
{
    for (bool again = true;; again = false) {
        // Read before sendAll() empties the queue. The second try is made only once, and only
        // outside a transaction with nothing waiting: the refused batch then left nothing behind,
        // and readAnswers() has dropped the outdated name, so the statement is prepared anew.
        const bool alone = m_queued.empty();
        std::vector<Statement> last;
        for (const Together& together : statements)
            last.push_back(statement(together.sql, together.values));
        std::vector<QSqlQuery> answers = sendAll(db, std::move(last));
        if (again && alone && !inTransaction && answers.front().lastError().isValid()
            && isPreparedAnew(answers.front().lastError().nativeErrorCode()))
            continue;
        return answers;
    }
}

QSqlQuery ServerStatements::sendQueued(const QSqlDatabase& db)
{
    // With no statements of the caller's own, success gives no answers at all, so a single answer
    // can only be an error.
    std::vector<QSqlQuery> answers = sendAll(db, {});
    if (answers.size() == 1 && answers.front().lastError().isValid())
        return std::move(answers.front());
    return QSqlQuery(db);
}

QSqlQuery ServerStatements::commit(const QSqlDatabase& db)
{
    // A transaction that sent nothing has nothing to commit.
    if (m_beginWaiting && m_queued.size() == 1) {
        dropQueued();
        return QSqlQuery(db);
    }
    // The first answer is the COMMIT's own or that of the first statement refused before it.
    // COMMIT is marked as not kept, by which sendAll() recognises it.
    return std::move(sendAll(db, {{QStringLiteral("COMMIT"), {}, {}, false}}).front());
}

bool ServerStatements::dropQueued()
{
    // Read before the flag is cleared: true means that no BEGIN was waiting, so the caller has to
    // send a rollback.
    const bool reached = !m_beginWaiting;
    m_queued.clear();
    m_beginWaiting = false;
    return reached;
}

std::vector<ServerStatements::Statement> ServerStatements::takeQueued()
{
    std::vector<Statement> waiting = std::move(m_queued);
    m_queued.clear();
    m_beginWaiting = false;
    return waiting;
}

// Works the flag out again from the first statement, as takeQueued() cleared it.
void ServerStatements::putBack(std::vector<Statement> waiting)
{
    m_beginWaiting = !waiting.empty() && !waiting.front().kept && waiting.front().sql == QLatin1String("BEGIN");
    m_queued = std::move(waiting);
}

std::vector<QSqlQuery> ServerStatements::sendAll(const QSqlDatabase& db, std::vector<Statement> last)
{
    PGconn* connection = connectionOf(db);
    // Must come after connectionOf(), which drops another connection's names, and before pipeline
    // mode, in which libpq does not allow exec().
    letGoOfStale(connection);
    // Kept here because takeQueued() clears the flag.
    const bool beginning = m_beginWaiting;
    const std::size_t lastCount = last.size();
    std::vector<Statement> statements = takeQueued();
    for (Statement& statement : last)
        statements.push_back(std::move(statement));
    if (statements.empty())
        return {};
    // Index of the caller's first statement: with three waiting and two of its own, 5 - 2 = 3.
    const std::size_t firstLast = statements.size() - lastCount;
    const bool piped = connection && m_pq.enterPipelineMode(connection);
    const std::vector<Answer> answers = piped ? sendEach(connection, statements) : std::vector<Answer>();
    const bool synced = piped && m_pq.pipelineSync(connection);
    Answered answered = synced ? readAnswers(connection, statements, answers, firstLast) : Answered();
    if (piped)
        endPipeline(connection, synced);
    // The count is one past the last statement answered, so it equals the size only when all of
    // them ran. Each ServerResult then takes over its PGresult.
    if (!answered.refused && answered.count == statements.size()) {
        std::vector<QSqlQuery> read;
        for (std::size_t i = 0; i < answered.rows.size(); ++i)
            read.push_back(QSqlQuery(
                new ServerResult(m_pq, db.driver(), statements[firstLast + i].sql, answered.rows[i], connection)));
        return read;
    }
    // Rows read before the failure go to no query, so they are cleared here.
    for (PGresult* result : answered.rows)
        m_pq.clear(result);
    // A transaction that had not reached the server before this round trip lost nothing with the
    // connection, unless it was committing: it waits whole to be sent on a new one.
    const bool committing = lastCount > 0 && !statements.back().kept;
    if (beginning && !committing && m_client.connectionBad(connection)) {
        // Copied before the resize below, which may cut this statement off. Only what was waiting
        // is put back; the caller learns of its own statements' failure from the answer.
        const QString unanswered = statements[answered.count].sql;
        statements.resize(firstLast);
        m_pq.clear(answered.refused);
        putBack(std::move(statements));
        return {QSqlQuery(new ServerResult(m_pq, db.driver(), unanswered, nullptr, connection))};
    }
    // The first statement refused, or (the connection gone) the first one unanswered, says so.
    const std::size_t failed = answered.refused ? answered.refusedAt : answered.count;
    return {QSqlQuery(new ServerResult(m_pq, db.driver(), statements[failed].sql, answered.refused, connection))};
}

// Lists the answers to expect, in sending order. A new statement followed by one already prepared
// gives {0, preparation}, {0, run}, {1, run}. Sending stops at the first statement that cannot be
// sent.
std::vector<ServerStatements::Answer> ServerStatements::sendEach(PGconn* connection,
                                                                 const std::vector<Statement>& statements)
{
    std::vector<Answer> answers;
    bool sent = true;
    for (std::size_t i = 0; sent && i < statements.size(); ++i) {
        const QByteArray name = send(connection, statements[i], sent);
        if (!name.isEmpty())
            answers.push_back({i, true});
        if (sent)
            answers.push_back({i, false});
    }
    return answers;
}

ServerStatements::Answered ServerStatements::readAnswers(PGconn* connection, const std::vector<Statement>& statements,
                                                         const std::vector<Answer>& answers, std::size_t firstLast)
{
    Answered answered;
    for (const Answer& expected : answers) {
        PGresult* result = m_pq.getResult(connection);
        if (!result)
            break;
        // On a lost connection the result in hand is still judged below, but no further one is
        // read.
        const bool lost = m_client.connectionBad(connection);
        // Each statement's answer ends with a null.
        for (PGresult* more = lost ? nullptr : m_pq.getResult(connection); more; more = m_pq.getResult(connection))
            m_pq.clear(more);
        const QString& sql = statements[expected.statement].sql;
        const ExecStatusType status = m_pq.resultStatus(result);
        const bool done = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        // A preparation refused or not run at all (after a refusal) left no statement by that name.
        if (expected.preparation && !done)
            m_names.remove(sql);
        // Only the first refusal is kept. The statements after it come back as aborted, not as
        // fatal errors, and are cleared below.
        if (status == PGRES_FATAL_ERROR && !answered.refused) {
            answered.refused = result;
            answered.refusedAt = expected.statement;
            const char* code = m_pq.resultErrorField(result, PG_DIAG_SQLSTATE);
            // Left on the server: its transaction may refuse every statement until it ends.
            if (code && isPreparedAnew(QString::fromLatin1(code)))
                m_names.remove(sql);
        } else if (done && !answered.refused && !expected.preparation) {
            // Preparations do not count, so a statement prepared but not run is still unanswered.
            answered.count = expected.statement + 1;
            // Answers to statements that were waiting are dropped; only the caller's own are
            // handed back.
            if (expected.statement >= firstLast)
                answered.rows.push_back(result);
            else
                m_pq.clear(result);
        } else {
            m_pq.clear(result);
        }
        if (lost)
            break;
    }
    return answered;
}

void ServerStatements::endPipeline(PGconn* connection, bool synced)
{
    // The answer to the sync closes the round trip.
    if (synced && !m_client.connectionBad(connection)) {
        if (PGresult* sync = m_pq.getResult(connection))
            m_pq.clear(sync);
    }
    // libpq refuses to leave pipeline mode while answers are unread, so the rest are cleared and
    // it is tried once more.
    if (m_pq.exitPipelineMode(connection))
        return;
    while (PGresult* left = m_pq.getResult(connection))
        m_pq.clear(left);
    m_pq.exitPipelineMode(connection);
}

// Returns the name if a preparation was sent as well, so that sendEach() expects two answers. sent
// tells whether the last call succeeded, and may be false although the preparation went out.
QByteArray ServerStatements::send(PGconn* connection, const Statement& statement, bool& sent)
{
    std::vector<const char*> values;
    values.reserve(statement.texts.size());
    for (std::size_t v = 0; v < statement.texts.size(); ++v)
        values.push_back(statement.nulls[v] ? nullptr : statement.texts[v].constData());
    if (!statement.kept) {
        // Plain PQsendQuery is not allowed in pipeline mode, so the form with parameters is used
        // with none.
        sent = m_pq.sendQueryParams(connection, statement.sql.toUtf8().constData(), 0, nullptr, nullptr, nullptr,
                                    nullptr, 0);
        return {};
    }
    QByteArray name = m_names.value(statement.sql);
    QByteArray preparation;
    if (name.isEmpty()) {
        // The number is not reset, even by forget(), so a new name cannot clash with one left
        // behind on the server.
        name = "zelvor_" + QByteArray::number(++m_made);
        sent = m_pq.sendPrepare(connection, name.constData(), numberedMarks(statement.sql).constData(), 0, nullptr);
        if (!sent)
            return {};
        // Entered before the server has answered, so that the same text later in this batch uses
        // the name. readAnswers() takes it out if the preparation is refused.
        m_names.insert(statement.sql, name);
        preparation = name;
    }
    // The last 0 asks for results as text, the form ServerResult::data() parses.
    sent = m_pq.sendQueryPrepared(connection, name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
    return preparation;
}

void ServerStatements::forget()
{
    // Statements still waiting are lost too, along with their BEGIN.
    m_names.clear();
    m_queued.clear();
    m_beginWaiting = false;
    m_connection = nullptr;
    m_stale = false;
}

PGconn* ServerStatements::connectionOf(const QSqlDatabase& db)
{
    PGconn* connection = connectionHandle(db);
    // Names are the connection's own; what waits to be sent is the open transaction's.
    if (connection != m_connection) {
        m_names.clear();
        m_stale = false;
        m_connection = connection;
    }
    return connection;
}

void ServerStatements::letGoOfStale(PGconn* connection)
{
    if (m_names.size() >= kMostKept)
        m_stale = true;
    if (!m_stale)
        return;
    m_stale = false;
    if (m_names.isEmpty())
        return;
    // All names go in one call, as in "DEALLOCATE zelvor_1;DEALLOCATE zelvor_2;".
    QByteArray letGo;
    for (const QByteArray& name : std::as_const(m_names))
        letGo += "DEALLOCATE " + name + ";";
    // Forgotten whatever the server answers; a statement used again is prepared under a new name.
    m_names.clear();
    // Refused in a transaction that failed: the names are then left to the connection's end.
    m_pq.clear(m_pq.exec(connection, letGo.constData()));
}

} // namespace zelvor
