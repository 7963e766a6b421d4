#include "shell/databaselock.h"

#include "screens/common/messages.h"
#include "core/errors.h"

#include <QFileInfo>
#include <QSysInfo>

namespace zelvor {

namespace {

// A copy on another computer (the folder is shared, or was copied while the program ran there)
// cannot be asked whether it still runs.
bool userTakesOver(const QString& lockPath, const QString& database, const LockHolder& holder, Messages& messages)
{
    const QString where = holder.known ? QStringLiteral("ZELVOR on the computer \"%1\" (process %2)").arg(holder.host).arg(holder.pid)
                                       : QStringLiteral("a program that cannot be told from the lock");
    return messages.ask(
        QStringLiteral("The database %1 is locked by %2, through the lock file %3.\n\nIf ZELVOR is still open there, "
                       "answer No and close it there first: two copies working at once would spoil the shop's data. "
                       "If it is not running any more (the folder was copied from there, or that computer stopped), "
                       "answer Yes.\n\nTake the lock over?")
            .arg(database, where, lockPath),
        Messages::Default::No);
}

[[noreturn]] void cannotCreate(const QString& lockPath)
{
    const QString folder = QFileInfo(lockPath).absolutePath();
    // Tells a missing folder from one that refuses the write, as the user mends them differently.
    if (!QFileInfo(folder).isDir())
        throw UserError(QStringLiteral("The folder %1 does not exist, so ZELVOR cannot open its database there.").arg(folder));
    throw UserError(QStringLiteral("The lock file %1 cannot be created: the folder %2 cannot be written. Allow your "
                                   "user to write the folder, then start ZELVOR again.")
                        .arg(lockPath, folder));
}

// Answers No to taking a lock over, and keeps the question to tell it.
class CommandMessages final : public Messages {
public:
    void show(const QString& text, Icon) override { m_said = text; }
    bool ask(const QString& question, Default) override
    {
        m_said = question;
        return false;
    }
    QString said() const { return m_said; }

private:
    QString m_said;
};

} // namespace

std::unique_ptr<LockFile> lockForCommand(const QString& lockPath, const QString& database, const QString& command)
{
    const QString nothingDone = QStringLiteral("%1 did nothing: close ZELVOR there first, then run it again.").arg(command);
    CommandMessages messages;
    DatabaseLock taken;
    try {
        taken = lockDatabase(lockPath, database, messages);
    } catch (const UserError& error) {
        throw UserError(error.text() + QLatin1Char(' ') + nothingDone);
    }
    if (!taken.lock) {
        // The start's question, without asking it: a command cannot be told the other computer stopped.
        QString question = messages.said();
        question.truncate(question.indexOf(QStringLiteral("\n\n")));
        throw UserError(question + QStringLiteral(". ") + nothingDone);
    }
    if (taken.uncleanEnd) {
        // The lock file stays, now with this process's number, so that the next start still finds
        // that the last run did not close.
        taken.lock->leaveBehind();
        throw UserError(QStringLiteral("The last run of ZELVOR on the database %1 did not close (it was killed or lost "
                                       "power). Start ZELVOR once, so that it checks the database first, then run %2 "
                                       "again; it did nothing.")
                            .arg(database, command));
    }
    return std::move(taken.lock);
}

DatabaseLock lockDatabase(const QString& lockPath, const QString& database, Messages& messages)
{
    DatabaseLock taken;
    auto lock = std::make_unique<LockFile>(lockPath);
    const LockFile::Found found = lock->tryLock();
    if (found == LockFile::Found::CannotCreate)
        cannotCreate(lockPath);
    const LockHolder holder = lock->namedHolder();
    const bool namedHere = holder.known && holder.host == QSysInfo::machineHostName();
    if (found == LockFile::Found::Held && namedHere)
        throw UserError(QStringLiteral("ZELVOR is already running on the database %1 (process %2 on this computer).")
                            .arg(database)
                            .arg(holder.pid));
    if (found != LockFile::Found::Nothing) {
        // Left by a run here that did not close: no one can still be using the database.
        const bool leftHere = found == LockFile::Found::LeftBehind && namedHere;
        if (!leftHere && !userTakesOver(lockPath, database, holder, messages))
            return taken;
        if (found == LockFile::Found::Held || !lock->takeOver())
            throw UserError(QStringLiteral("The lock file %1 cannot be taken over.").arg(lockPath));
        taken.uncleanEnd = true;
    }
    taken.lock = std::move(lock);
    return taken;
}

} // namespace zelvor
