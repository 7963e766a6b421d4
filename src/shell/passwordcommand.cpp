/*
 * Reads a password through the prompter and hands it to storeServerPassword(), turning each
 * result, a UserError included, into an exit code with a text for success or for failure.
 */
#include "shell/passwordcommand.h"

#include "shell/settings.h"
#include "core/errors.h"

namespace zelvor {

CommandOutcome setServerPassword(const ProgramFiles& files, const Prompter& prompter)
{
    const QString password = prompter.secret(QStringLiteral("The database server's password (not shown): "));
    if (password.isEmpty())
        return {1, {}, QStringLiteral("No password was given; %1 was left as it was.\n").arg(files.settings())};
    // Input that is not interactive is read once: the && skips the second prompt.
    if (prompter.interactive && prompter.secret(QStringLiteral("The same password again: ")) != password)
        return {1, {}, QStringLiteral("The two passwords differ; %1 was left as it was.\n").arg(files.settings())};
    try {
        storeServerPassword(files.settings(), password);
    } catch (const UserError& error) {
        return {1, {}, error.text() + QLatin1Char('\n')};
    }
    return {0, QStringLiteral("The server's password is stored in %1, which only its owner can read.\n").arg(files.settings()),
            {}};
}

} // namespace zelvor
