/*
 * Hashes passwords with libsodium and checks them against stored hashes, starting the library
 * before either, and holds the length rule for new ones, which hashing itself does not apply.
 */
#include "access/passwords.h"

#include "core/errors.h"

#include <sodium.h>

namespace zelvor {

namespace {

constexpr int kShortest = 8;

void startSodium()
{
    // Calling this again is harmless: sodium_init returns 1 when already started, and a negative
    // result alone means failure.
    if (sodium_init() < 0)
        throw UserError(QStringLiteral("The password library cannot start."));
}

} // namespace

QString hashPassword(const QString& password)
{
    startSodium();
    const QByteArray clear = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The interactive limits: a sign-in answers at once, and a stolen hash still costs 64 MiB a guess.
    if (crypto_pwhash_str_alg(hash, clear.constData(), std::size_t(clear.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw UserError(QStringLiteral("There is not enough memory to hash the password."));
    return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& hash, const QString& password)
{
    startSodium();
    const QByteArray stored = hash.toLatin1();
    const QByteArray clear = password.toUtf8();
    // The salt and limits are read from the stored text, so hashes made with other limits still
    // verify.
    return crypto_pwhash_str_verify(stored.constData(), clear.constData(), std::size_t(clear.size())) == 0;
}

QString passwordFault(const QString& password)
{
    // QString counts UTF-16 units: 7 are refused, 8 pass.
    if (password.size() < kShortest)
        return QStringLiteral("A password needs at least %1 characters.").arg(kShortest);
    return {};
}

} // namespace zelvor
