#pragma once

#include "store/clientlibrary.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>


namespace zelvor {

// The client library's connection under db, or null when it has none (it was closed).
PGconn* connectionHandle(const QSqlDatabase& db);

// The statements one connection to the server has prepared, kept as long as it lives: a
// statement is sent once and then run by its name with its values, one round trip a run, where
// the driver would prepare, run and let go of it again each time.
class ServerStatements {
public:
    explicit ServerStatements(const ClientLibrary& client) : m_pq(client.calls()) {}

    // Whether sql is run through here: a read, or a statement with values (the server cannot
    // prepare one that changes the schema, which never has values).
    static bool serves(const QString& sql, const QVariantList& values);
    // Whether sql, run elsewhere on the connection, may change what a kept statement returns.
    static bool mayChangeSchema(const QString& sql);

    // Runs sql with values on db's connection, preparing it the first time; the refusal is the
    // query's lastError(). A statement the schema changed under (another counter upgraded it) is
    // prepared again: at once outside a transaction; inside one the action is run again.
    QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool inTransaction);
    // A new connection has none of them; after a change of the schema the kept ones are let go of.
    void forget();
    void forgetAfterSchemaChange() { m_stale = true; }

private:
    PGconn* connectionOf(const QSqlDatabase& db);
    void letGoOfStale(PGconn* connection);
    // The statement's name on the connection; empty with result set to the refusal when it cannot be prepared.
    QByteArray prepared(PGconn* connection, const QString& sql, PGresult*& refused);

    const ClientLibrary::Calls& m_pq;
    QHash<QString, QByteArray> m_names;
    PGconn* m_connection = nullptr;
    bool m_stale = false;
    quint64 m_made = 0;
};

} // namespace zelvor
