#pragma once

#include <QString>

namespace zelvor {

// A password's argon2id hash, salted, in the self-describing text form that carries its
// parameters; the password itself is kept nowhere.
QString hashPassword(const QString& password);
// Whether password is the one hash was made from.
bool passwordMatches(const QString& hash, const QString& password);

// Why a new password is refused (too short), or empty when it will do.
QString passwordFault(const QString& password);

} // namespace zelvor
