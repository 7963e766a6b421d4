/*
 * Lets an owner's command go on only after a name and password from the prompter match the owner
 * in the store.
 */
#include "shell/ownerprompt.h"

#include "access/users.h"
#include "core/errors.h"
#include "store/store.h"

namespace zelvor {

void requireOwnerAtPrompt(Store& store, const Prompter& prompter, const QString& what)
{
    if (!hasOwner(store))
        return;
    // Asked in a statement of its own, because the order of evaluating a call's arguments is not
    // fixed.
    const QString name = prompter.line(QStringLiteral("Owner's name: "));
    const std::optional<User> owner =
        checkPassword(store, name.trimmed(), prompter.secret(QStringLiteral("Owner's password: ")));
    if (!owner || owner->role != Role::Owner)
        throw UserError(QStringLiteral("Only the shop's owner may %1: the owner's name or password is wrong.").arg(what));
    store.setUser(owner->name);
}

} // namespace zelvor
