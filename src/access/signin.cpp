/*
 * Runs a counter's sign-in: checks the password, counts wrong tries, imposes the pause, and keeps
 * the store's user and the journal in step with who signs in or out.
 */
#include "access/signin.h"

#include "store/journal.h"
#include "store/store.h"

namespace zelvor {

SignIn::SignIn(Store& store, int pauseSeconds, Clock clock)
    : m_store(store), m_pauseSeconds(pauseSeconds), m_clock(std::move(clock))
{
}

SignIn::Answer SignIn::attempt(const QString& name, const QString& password)
{
    const QDateTime now = m_clock();
    // A try during the pause is neither checked, counted nor journalled, and does not lengthen it.
    // secsTo drops the fraction, hence the added one: 12.4 seconds left reads as 13.
    if (m_pausedUntil.isValid() && now < m_pausedUntil)
        return {std::nullopt,
                QStringLiteral("Three wrong tries: wait %1 seconds, then sign in again.").arg(now.secsTo(m_pausedUntil) + 1),
                true};
    const QString key = QStringLiteral("user %1").arg(name.trimmed());
    const std::optional<User> user = checkPassword(m_store, name.trimmed(), password);
    if (!user) {
        m_store.setUser(QString());
        inTransaction(m_store, [&] { appendJournal(m_store, {QStringLiteral("sign in refused"), key}); });
        if (++m_wrong < kTries)
            return {std::nullopt, QStringLiteral("The user name or the password is wrong."), false};
        // The third wrong try starts the pause and clears the count, so three new tries follow it.
        m_wrong = 0;
        m_pausedUntil = now.addSecs(m_pauseSeconds);
        return {std::nullopt,
                QStringLiteral("Three wrong tries: wait %1 seconds, then sign in again.").arg(m_pauseSeconds), true};
    }
    m_wrong = 0;
    m_user = user;
    m_store.setUser(user->name);
    inTransaction(m_store, [&] {
        appendJournal(m_store, {QStringLiteral("sign in"), QStringLiteral("user %1").arg(user->name), {},
                                {{"role", roleName(user->role)}}});
    });
    return {user, {}, false};
}

void SignIn::signOut()
{
    if (!m_user)
        return;
    // Journalled before the user is cleared, since the entry needs the name.
    inTransaction(m_store, [&] {
        appendJournal(m_store, {QStringLiteral("sign out"), QStringLiteral("user %1").arg(m_user->name)});
    });
    m_user.reset();
    m_store.setUser(QString());
}

} // namespace zelvor
