#include "core/errors.h"

#include "log/log.h"

namespace zelvor {

UserError::UserError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

InputError tooLarge(const QString& field)
{
    return InputError(QStringLiteral("%1 is too large").arg(field));
}

static QString engineMessage(const QSqlError& error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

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
