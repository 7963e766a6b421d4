#pragma once

#include <QString>
#include <QVector>
#include <optional>

namespace zelvor {

class Store;

// The owner may do everything; a clerk what the counter needs (access/permissions.h).
enum class Role { Owner, Clerk };

QString roleName(Role role); // "owner", "clerk"
std::optional<Role> roleNamed(const QString& name);

struct User {
    QString name;
    Role role = Role::Clerk;
};

// Whether the shop has users at all: without them no one signs in and everything is allowed.
bool hasUsers(const Store& store);
bool hasOwner(const Store& store);
// Every user, by name.
QVector<User> listUsers(const Store& store);

// The user whose name and password these are, or none. Names are compared without regard to case.
std::optional<User> checkPassword(const Store& store, const QString& name, const QString& password);

// Adds a user with a password (refused when too short, or when the name is taken); journalled.
void addUser(const Store& store, const QString& name, Role role, const QString& password);
// Removes a user, never the last owner; journalled.
void removeUser(const Store& store, const QString& name);
// Gives a user a new password; journalled.
void resetPassword(const Store& store, const QString& name, const QString& password);

} // namespace zelvor
