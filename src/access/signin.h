#pragma once

#include "access/users.h"

#include <QDateTime>
#include <functional>

namespace zelvor {

class Store;

// Signing in at a counter: a user's name and password, three tries, then a pause before the next.
// Each sign-in, refusal and sign-out is journalled, and the store names the one signed in.
class SignIn {
public:
    using Clock = std::function<QDateTime()>;
    static constexpr int kTries = 3;

    explicit SignIn(Store& store, int pauseSeconds = 30, Clock clock = &QDateTime::currentDateTimeUtc);

    struct Answer {
        std::optional<User> user; // signed in
        QString refusal;          // why not, for the user
        bool paused = false;      // no tries until the pause is over
    };
    Answer attempt(const QString& name, const QString& password);
    // The user signed in ends their turn; the next one signs in anew.
    void signOut();

    const std::optional<User>& signedIn() const { return m_user; }
    int pauseSeconds() const { return m_pauseSeconds; }

private:
    Store& m_store;
    int m_pauseSeconds;
    Clock m_clock;
    int m_wrong = 0;
    QDateTime m_pausedUntil;
    std::optional<User> m_user;
};

} // namespace zelvor
