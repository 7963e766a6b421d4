/*
 * Turns a failed statement into a DbError; the constructor taking a QSqlError delegates to the
 * other, so either way the failure is logged once.
 */
#include "store/dberror.h"

#include "log/log.h"

namespace zelvor {

static QString engineMessage(const QSqlError& error)
{
    // The driver's general text stands in when the database gave none.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

// An error without a native code gets number "0".
DbError::DbError(const QSqlError& error, const QString& statement)
    : DbError(error.nativeErrorCode().isEmpty() ? QStringLiteral("0") : error.nativeErrorCode(),
              engineMessage(error), statement)
{
}

DbError::DbError(const QString& number, const QString& message, const QString& statement)
    : UserError(QStringLiteral("Database error %1: %2").arg(number, message)),
      m_number(number), m_message(message), m_statement(statement)
{
    // The statement's values are bound, so its text names no party, amount or password.
    qCWarning(logDatabase).noquote() << text() << QStringLiteral("in the statement:") << statement;
}

} // namespace zelvor
