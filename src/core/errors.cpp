/*
 * Builds the errors a user reads, keeping the QString beside the UTF-8 copy that what() returns.
 */
#include "core/errors.h"

namespace zelvor {

UserError::UserError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

InputError tooLarge(const QString& field)
{
    return InputError(QStringLiteral("%1 is too large").arg(field));
}

} // namespace zelvor
