#pragma once

#include "store/clientlibrary.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <vector>

namespace zelvor {

// The client library's connection under db, or null when it has none (it was closed).
PGconn* connectionHandle(const QSqlDatabase& db);

// The statements one connection to the server has prepared, kept as long as it lives: a
// statement is sent once and then run by its name with its values, where the driver would
// prepare, run and let go of it again each time. A transaction's BEGIN and the changes whose
// results are not read wait here and go with the next statement that is run, or with the
// COMMIT: the server answers them all in one round trip.
class ServerStatements {
public:
    explicit ServerStatements(const ClientLibrary& client) : m_client(client), m_pq(client.calls()) {}

    // Whether sql is run through here: a read, or a statement with values (the server cannot
    // prepare one that changes the schema, which never has values).
    static bool serves(const QString& sql, const QVariantList& values);
    // Whether sql, run elsewhere on the connection, may change what a kept statement returns.
    static bool mayChangeSchema(const QString& sql);

    // The transaction's BEGIN waits for its first statement.
    void queueBegin();
    // A change (one that serves takes) whose result is not read waits for the next statement.
    void queue(const QString& sql, const QVariantList& values);
    qsizetype queued() const { return qsizetype(m_queued.size()); }

    // Runs sql with values on db's connection after the statements waiting, all in one round
    // trip, preparing what is new. The query holds sql's rows, or the refusal of the first
    // statement refused, its text as lastQuery(): the ones after it were not run. A statement the
    // schema changed under (another counter upgraded it) is prepared again: at once outside a
    // transaction; inside one the action is run again.
    QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool inTransaction);
    // Several statements run as run runs one, in the same round trip: each one's rows in turn, or
    // the one refusal.
    struct Together {
        QString sql;
        QVariantList values;
    };
    std::vector<QSqlQuery> runAll(const QSqlDatabase& db, const QVector<Together>& statements, bool inTransaction);
    // Sends the statements waiting, for a statement run on the connection another way: a query
    // without an error, or the refusal as run gives it.
    QSqlQuery sendQueued(const QSqlDatabase& db);
    // The statements waiting, then COMMIT; a COMMIT the server turned into a rollback is refused.
    QSqlQuery commit(const QSqlDatabase& db);
    // At a rollback the statements waiting are dropped unsent; whether the transaction had reached
    // the server, which then has to roll it back.
    bool dropQueued();
    // Nothing of the open transaction reached the server yet: its BEGIN still waits. So it is
    // also after a round trip that found the connection lost, the statements sent in it waiting
    // again, to be sent on a new connection.
    bool beginWaiting() const { return m_beginWaiting; }

    struct Statement {
        QString sql;
        std::vector<QByteArray> texts;
        std::vector<bool> nulls;
        // Kept prepared; else run as it is (BEGIN, COMMIT).
        bool kept = true;
    };
    // What waits, taken out while the connection is made again, and put back.
    std::vector<Statement> takeQueued();
    void putBack(std::vector<Statement> waiting);

    // A new connection has none of them; after a change of the schema the kept ones are let go of.
    void forget();
    void forgetAfterSchemaChange() { m_stale = true; }

private:
    static Statement statement(const QString& sql, const QVariantList& values);
    // The statements waiting and then last, sent and answered: the rows of each of last, or the
    // one refusal.
    std::vector<QSqlQuery> sendAll(const QSqlDatabase& db, std::vector<Statement> last);
    // What the server answers, in the order sent: a new statement's preparation before its run.
    struct Answer {
        std::size_t statement;
        bool preparation;
    };
    std::vector<Answer> sendEach(PGconn* connection, const std::vector<Statement>& statements);
    // The rows of the statements from firstLast on, the statements answered (those before count),
    // and the first refusal.
    struct Answered {
        std::vector<PGresult*> rows;
        std::size_t count = 0;
        PGresult* refused = nullptr;
        std::size_t refusedAt = 0;
    };
    Answered readAnswers(PGconn* connection, const std::vector<Statement>& statements,
                         const std::vector<Answer>& answers, std::size_t firstLast);
    // The sync's answer read, and the connection back to one statement at a time, as the driver uses it.
    void endPipeline(PGconn* connection, bool synced);
    PGconn* connectionOf(const QSqlDatabase& db);
    void letGoOfStale(PGconn* connection);
    // Sends statement (with its preparation when it is new); the preparation's name, or an empty one.
    QByteArray send(PGconn* connection, const Statement& statement, bool& sent);

    const ClientLibrary& m_client;
    const ClientLibrary::Calls& m_pq;
    QHash<QString, QByteArray> m_names;
    std::vector<Statement> m_queued;
    // BEGIN is among the statements waiting: nothing of the transaction reached the server yet.
    bool m_beginWaiting = false;
    PGconn* m_connection = nullptr;
    bool m_stale = false;
    quint64 m_made = 0;
};

} // namespace zelvor
