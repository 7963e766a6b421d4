/*
 * Changes the shop's users and checks its journal from the command line. runUserCommand sorts the
 * arguments and turns a UserError into exit code 1, while wrong usage gives 2. A change to the
 * users goes through fixed steps: check the arguments, lock a local database file, open the shop,
 * have the owner approve, ask for a new password where one is needed, and only then write. The
 * journal check only opens the shop and reports, with no lock and no owner asked.
 */
#include "shell/usercommands.h"

#include "access/passwords.h"
#include "access/users.h"
#include "shell/databaselock.h"
#include "shell/ownerprompt.h"
#include "shell/settings.h"
#include "shop/upkeep/journalcheck.h"
#include "core/errors.h"
#include "store/store.h"

#include <QFile>

namespace zelvor {

namespace {

const QString kAddUser = QStringLiteral("--add-user");
const QString kRemoveUser = QStringLiteral("--remove-user");
const QString kResetPassword = QStringLiteral("--reset-password");
const QString kRole = QStringLiteral("--role");
const QString kVerifyJournal = QStringLiteral("--verify-journal");

QString usage()
{
    return QStringLiteral("usage: zelvor --add-user NAME --role owner|clerk\n"
                          "       zelvor --remove-user NAME\n"
                          "       zelvor --reset-password NAME\n"
                          "       zelvor --verify-journal\n"
                          "The passwords are asked on the terminal, or read from standard input.\n");
}

// The rules for passwords are applied before the second prompt, so a refused password is not asked
// for twice. Piped input has no repeat: it must hold the new password once.
QString newPassword(const QString& name, const Prompter& prompter)
{
    const QString password = prompter.secret(QStringLiteral("New password for %1: ").arg(name));
    const QString fault = passwordFault(password);
    if (!fault.isEmpty())
        throw UserError(fault + QStringLiteral(" Nothing was changed."));
    if (prompter.interactive && prompter.secret(QStringLiteral("The same password again: ")) != password)
        throw UserError(QStringLiteral("The two passwords differ. Nothing was changed."));
    return password;
}

CommandOutcome changeUsers(const QStringList& arguments, const ProgramFiles& files, const Prompter& prompter)
{
    const QString command = arguments.at(1);
    const QString name = arguments.at(2);
    std::optional<Role> role;
    if (command == kAddUser) {
        // The size is tested first, so that at(3) and at(4) exist when they are read. The last
        // test also assigns role: a name that roleNamed does not know leaves it empty and ends in
        // the usage text.
        if (arguments.size() != 5 || arguments.at(3) != kRole || !(role = roleNamed(arguments.at(4))))
            return {2, {}, usage()};
    } else if (arguments.size() != 3) {
        return {2, {}, usage()};
    }
    // As for --import: the program's closing backup would miss a change made while it has the file open.
    std::unique_ptr<LockFile> lock;
    // A server needs no lock on a file, and a missing file is left for openShop to report.
    if (!loadSettings(files.settings()).onServer() && QFile::exists(files.database()))
        lock = lockForCommand(files.lock(), files.database(), QStringLiteral("zelvor ") + command);
    const std::unique_ptr<Store> store = openShop(files);
    // Stands before the new password is asked, so any answers the owner must give come first in
    // piped input too.
    requireOwnerAtPrompt(*store, prompter, QStringLiteral("change its users"));
    if (command == kRemoveUser) {
        removeUser(*store, name);
        return {0, QStringLiteral("%1 was removed.\n").arg(name), {}};
    }
    // Removal has already returned, so only --add-user and --reset-password ask for a new
    // password.
    const QString password = newPassword(name, prompter);
    if (command == kResetPassword) {
        resetPassword(*store, name, password);
        return {0, QStringLiteral("%1 has a new password.\n").arg(name), {}};
    }
    // Only --add-user gets this far, and its argument check has filled role.
    addUser(*store, name, *role, password);
    return {0, QStringLiteral("%1 was added as %2.\n").arg(name.trimmed(), roleName(*role)), {}};
}

CommandOutcome verifyJournal(const ProgramFiles& files)
{
    const std::unique_ptr<Store> store = openShop(files);
    // A mismatch is a result, not an exception: it sets exit code 1 and goes to errors, so a
    // script can tell it from a journal that holds.
    if (const std::optional<QString> fault = journalFault(*store))
        return {1, {}, QStringLiteral("The journal does not match: %1.\n").arg(*fault)};
    return {0, QStringLiteral("The journal holds: every row as written, every voucher as journalled.\n"), {}};
}

} // namespace

bool asksForUserCommand(const QStringList& arguments)
{
    return arguments.contains(kAddUser) || arguments.contains(kRemoveUser) || arguments.contains(kResetPassword) ||
           arguments.contains(kVerifyJournal);
}

CommandOutcome runUserCommand(const QStringList& arguments, const ProgramFiles& files, const Prompter& prompter)
{
    try {
        // value(1) yields an empty string when there is no argument, where at(1) would need one to
        // exist.
        if (arguments.value(1) == kVerifyJournal)
            return arguments.size() == 2 ? verifyJournal(files) : CommandOutcome{2, {}, usage()};
        // At least three arguments are required here because changeUsers reads at(1) and at(2)
        // before it counts them exactly. The command must also come first: NAME --remove-user gets
        // the usage text.
        if (arguments.size() < 3 || !QStringList{kAddUser, kRemoveUser, kResetPassword}.contains(arguments.at(1)))
            return {2, {}, usage()};
        return changeUsers(arguments, files, prompter);
    } catch (const UserError& error) {
        return {1, {}, error.text() + QLatin1Char('\n')};
    }
}

} // namespace zelvor
