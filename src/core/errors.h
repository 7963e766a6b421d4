#pragma once

#include <QString>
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
