#pragma once

#include "core/errors.h"

#include <QSqlError>

namespace zelvor {

// A statement the engine refused: carries its number, its message and the statement.
class DbError : public UserError {
public:
    DbError(const QSqlError& error, const QString& statement);
    DbError(const QString& number, const QString& message, const QString& statement);

    QString number() const { return m_number; }
    QString message() const { return m_message; }
    QString statement() const { return m_statement; }

private:
    QString m_number;
    QString m_message;
    QString m_statement;
};

// The connection to the database server was lost while a statement ran; at a commit, whether the
// transaction was stored is not known.
class ConnectionLost : public DbError {
public:
    ConnectionLost(const DbError& error, bool atCommit) : DbError(error), m_atCommit(atCommit) {}
    bool atCommit() const { return m_atCommit; }

private:
    bool m_atCommit;
};

} // namespace zelvor
