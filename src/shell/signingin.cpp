/*
 * Puts the access rules before the person at the counter, with a dialog that asks for a name and
 * password. The sign-in loop keeps one dialog through all tries and writes each refusal into it;
 * the gate asks once for a deed and reports a failure through its messages. A UserError from
 * either check is shown and lets nobody through.
 */
#include "shell/signingin.h"

#include "screens/common/credentials.h"
#include "screens/common/messages.h"
#include "core/errors.h"

namespace zelvor {

bool signInAtCounter(SignIn& signIn, QWidget* parent)
{
    CredentialsDialog dialog(QStringLiteral("Sign in"), QStringLiteral("Sign in to ZELVOR."), parent);
    dialog.setObjectName(QStringLiteral("signIn"));
    while (dialog.exec() == QDialog::Accepted) {
        try {
            // A wrong name or password comes back as an answer without a user, so the loop goes
            // round; only closing the dialog ends it with false.
            const SignIn::Answer answer = signIn.attempt(dialog.name(), dialog.takePassword());
            if (answer.user)
                return true;
            dialog.setNote(answer.refusal);
            if (answer.paused)
                dialog.pause(signIn.pauseSeconds());
        } catch (const UserError& error) {
            dialog.setNote(error.text());
        }
    }
    return false;
}

bool CounterGate::allows(OwnerDeed deed)
{
    if (m_permissions.allows(deed))
        return true;
    CredentialsDialog dialog(QStringLiteral("The owner's approval"),
                             QStringLiteral("Only the owner may allow %1: the owner's name and password, please.")
                                 .arg(deedText(deed)),
                             m_parent);
    dialog.setObjectName(QStringLiteral("approval"));
    if (dialog.exec() != QDialog::Accepted) {
        m_messages.show(Permissions::refusal(deed));
        return false;
    }
    try {
        // The gate itself keeps nothing of the approval: true answers this one call.
        if (m_permissions.approve(deed, dialog.name(), dialog.takePassword()))
            return true;
        m_messages.show(QStringLiteral("The owner's name or password is wrong: %1 was not done.").arg(deedText(deed)));
    } catch (const UserError& error) {
        m_messages.show(error.text());
    }
    return false;
}

QString signedInTitle(const std::optional<User>& user)
{
    // The window system adds the program's name after the user's.
    if (!user)
        return QStringLiteral("ZELVOR");
    return QStringLiteral("%1 (%2)").arg(user->name, roleName(user->role));
}

} // namespace zelvor
