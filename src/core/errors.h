#pragma once

#include <QString>
#include <QSqlError>
#include <stdexcept>

namespace zelvor {

// An error the user is told about; the action that raised it goes no further.
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Typed input that cannot be stored, found before anything is written.
class InputError : public UserError {
public:
    using UserError::UserError;
};

// A figure worked out from a typed field that would overflow: "<field> is too large".
InputError tooLarge(const QString& field);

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

// A statement refused because another counter held what it waited for longer than the bound.
class WaitTooLong : public UserError {
public:
    using UserError::UserError;
};

// A read refused while the server stays away, after the clerk was told once: not shown again.
class QuietError : public UserError {
public:
    using UserError::UserError;
};

} // namespace zelvor
