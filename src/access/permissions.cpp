/*
 * Decides whether a deed may go ahead at once, and otherwise checks and journals an owner's
 * approval given on the spot. The answer rests on the users table and on the user last set as
 * signed in.
 */
#include "access/permissions.h"

#include "store/journal.h"
#include "store/store.h"

namespace zelvor {

QString deedText(OwnerDeed deed)
{
    switch (deed) {
    case OwnerDeed::CancelVoucher:
        return QStringLiteral("cancelling a voucher");
    case OwnerDeed::ChangeMaster:
        return QStringLiteral("changing or deleting a party, product or company");
    case OwnerDeed::ChangeDiscount:
        return QStringLiteral("changing a stored discount");
    case OwnerDeed::Import:
        return QStringLiteral("importing the masters");
    case OwnerDeed::ManageUsers:
        return QStringLiteral("adding, removing or changing users");
    case OwnerDeed::ReadJournal:
        return QStringLiteral("reading the journal");
    }
    return {};
}

// The deed is unnamed because the answer is the same for each of them.
bool Permissions::allows(OwnerDeed) const
{
    return !hasUsers(m_store) || (m_user && m_user->role == Role::Owner);
}

// Reports and journals the approval but does not perform the deed, and leaves the clerk signed in.
bool Permissions::approve(OwnerDeed deed, const QString& owner, const QString& password) const
{
    const std::optional<User> approver = checkPassword(m_store, owner.trimmed(), password);
    const bool approved = approver && approver->role == Role::Owner;
    // Empty when nobody is signed in.
    const QString clerk = m_user ? m_user->name : QString();
    inTransaction(m_store, [&] {
        appendJournal(m_store, {approved ? QStringLiteral("approval") : QStringLiteral("approval refused"),
                                QStringLiteral("user %1").arg(owner.trimmed()), {},
                                {{"deed", deedText(deed)}, {"clerk", clerk}}});
    });
    return approved;
}

QString Permissions::refusal(OwnerDeed deed)
{
    QString text = deedText(deed);
    // Turns "importing the masters" into "Importing the masters", as it opens the sentence.
    text[0] = text[0].toUpper();
    return QStringLiteral("%1 needs the owner: the owner signs in, or gives the owner's password when asked.").arg(text);
}

} // namespace zelvor
