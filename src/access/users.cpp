/*
 * Keeps the shop's users in the users table: looks them up, checks their passwords, and adds,
 * removes or resets them. Each change runs in one transaction together with its checks against the
 * table and its journal entry. New passwords are checked and hashed before that transaction opens.
 * The rules on owners keep clerks from being left without one.
 */
#include "access/users.h"

#include "access/passwords.h"
#include "core/errors.h"
#include "store/journal.h"
#include "store/store.h"

#include <QSqlQuery>

namespace zelvor {

namespace {

QString userKey(const QString& name)
{
    return QStringLiteral("user %1").arg(name);
}

// A role text that roleNamed does not know is read as Clerk, the role with fewer rights.
std::optional<User> storedUser(const Store& store, const QString& name)
{
    QSqlQuery q = store.query(QStringLiteral("select name, role from users where name = ?"), {name});
    if (!q.next())
        return std::nullopt;
    return User{q.value(QStringLiteral("name")).toString(),
                roleNamed(q.value(QStringLiteral("role")).toString()).value_or(Role::Clerk)};
}

User requireUser(const Store& store, const QString& name)
{
    const std::optional<User> user = storedUser(store, name);
    if (!user)
        throw UserError(QStringLiteral("There is no user %1.").arg(name));
    return *user;
}

void requireGoodPassword(const QString& password)
{
    const QString fault = passwordFault(password);
    if (!fault.isEmpty())
        throw UserError(fault);
}

int ownerCount(const Store& store)
{
    return store.scalar(QStringLiteral("select count(*) from users where role = 'owner'")).toInt();
}

} // namespace

QString roleName(Role role)
{
    return role == Role::Owner ? QStringLiteral("owner") : QStringLiteral("clerk");
}

std::optional<Role> roleNamed(const QString& name)
{
    if (name.compare(QLatin1String("owner"), Qt::CaseInsensitive) == 0)
        return Role::Owner;
    if (name.compare(QLatin1String("clerk"), Qt::CaseInsensitive) == 0)
        return Role::Clerk;
    return std::nullopt;
}

// The inner limit stops at the first row, so the count is 0 or 1 however many users there are.
bool hasUsers(const Store& store)
{
    return store.scalar(QStringLiteral("select count(*) from (select 1 from users limit 1) as anyuser")).toInt() > 0;
}

bool hasOwner(const Store& store)
{
    return ownerCount(store) > 0;
}

// Each name is looked up again through storedUser, so roles are read in one place; a user gone in
// between is skipped.
QVector<User> listUsers(const Store& store)
{
    QSqlQuery q = store.query(QStringLiteral("select name from users order by name"));
    QVector<User> users;
    while (q.next()) {
        if (const auto user = storedUser(store, q.value(QStringLiteral("name")).toString()))
            users << *user;
    }
    return users;
}

// An unknown name and a wrong password both give an empty result, so the caller cannot tell them
// apart.
std::optional<User> checkPassword(const Store& store, const QString& name, const QString& password)
{
    const QVariant hash = store.scalar(QStringLiteral("select hash from users where name = ?"), {name});
    if (hash.isNull() || !passwordMatches(hash.toString(), password))
        return std::nullopt;
    return storedUser(store, name);
}

void addUser(const Store& store, const QString& name, Role role, const QString& password)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw UserError(QStringLiteral("A user needs a name."));
    requireGoodPassword(password);
    // Hashing is slow by design, so it is done before the transaction rather than while holding it
    // open.
    const QString hash = hashPassword(password);
    inTransaction(store, [&] {
        // In an empty table a clerk is refused, so the first user is an owner.
        if (role == Role::Clerk && !hasOwner(store))
            throw UserError(QStringLiteral("The shop's owner comes first: add the owner, then the clerks."));
        if (const auto taken = storedUser(store, trimmed))
            throw UserError(QStringLiteral("There is already a user %1.").arg(taken->name));
        store.exec(QStringLiteral("insert into users (name, role, hash) values (?, ?, ?)"),
                   {trimmed, roleName(role), hash});
        appendJournal(store, {QStringLiteral("user add"), userKey(trimmed), {}, {{"role", roleName(role)}}});
    });
}

void removeUser(const Store& store, const QString& name)
{
    inTransaction(store, [&] {
        const User user = requireUser(store, name);
        // One owner and two clerks give 1 and 3, so removing the owner is refused. An owner who is
        // the sole user gives 1 and 1 and may go, which leaves a shop without users, where
        // Permissions allows every deed.
        if (user.role == Role::Owner && ownerCount(store) == 1 && listUsers(store).size() > 1)
            throw UserError(QStringLiteral("%1 is the only owner: add another owner first, or remove the clerks.")
                                .arg(user.name));
        store.exec(QStringLiteral("delete from users where name = ?"), {user.name});
        appendJournal(store, {QStringLiteral("user remove"), userKey(user.name), {{"role", roleName(user.role)}}, {}});
    });
}

void resetPassword(const Store& store, const QString& name, const QString& password)
{
    requireGoodPassword(password);
    const QString hash = hashPassword(password);
    inTransaction(store, [&] {
        const User user = requireUser(store, name);
        store.exec(QStringLiteral("update users set hash = ? where name = ?"), {hash, user.name});
        // The entry records that the password was reset, with neither the password nor its hash.
        appendJournal(store, {QStringLiteral("password reset"), userKey(user.name), {}, {}});
    });
}

} // namespace zelvor
