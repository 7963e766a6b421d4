#include "shell/servercopy.h"

#include "shell/databaselock.h"
#include "shell/ownerprompt.h"
#include "shell/settings.h"
#include "shop/values/dates.h"
#include "store/database.h"
#include "core/errors.h"
#include "store/shopcopy.h"

#include <QFile>

namespace zelvor {

namespace {

// A line for each tenth of a large table, so that a long copy shows it is moving.
class ProgressLines {
public:
    explicit ProgressLines(const std::function<void(const QString&)>& say) : m_say(say) {}

    void operator()(const CopyProgress& progress)
    {
        if (progress.table != m_table) {
            m_table = progress.table;
            // An empty table is said at once; a full one from its first tenth on.
            m_tenthSaid = progress.rowsInTable == 0 ? -1 : 0;
        }
        // Whole tenths, rounded down: of 250 rows, 24 give 0 and stay silent, 25 give 1 and print
        // a line, and 49 still give 1. An empty table counts as tenth 10, which avoids dividing by
        // zero and, being above -1, prints once.
        const qint64 tenth = progress.rowsInTable == 0 ? 10 : progress.rowsCopied * 10 / progress.rowsInTable;
        if (tenth <= m_tenthSaid)
            return;
        m_tenthSaid = tenth;
        m_say(QStringLiteral("%1: %2 of %3 rows\n").arg(progress.table).arg(progress.rowsCopied).arg(progress.rowsInTable));
    }

private:
    std::function<void(const QString&)> m_say;
    QString m_table;
    qint64 m_tenthSaid = 0;
};

} // namespace

CommandOutcome copyToServer(const ProgramFiles& files, const std::function<void(const QString&)>& say)
{
    const Settings settings = loadSettings(files.settings());
    if (!settings.onServer())
        return {1, {}, QStringLiteral("%1 names no server: fill in host, port, database and user in its [server] "
                                      "section (and the password), then copy again.\n")
                           .arg(files.settings())};
    if (!QFile::exists(files.database()))
        return {1, {}, QStringLiteral("There is no database %1 to copy.\n").arg(files.database())};
    try {
        // No counter may go on keying into the file meanwhile: its sales would never reach the server.
        const auto lock = lockForCommand(files.lock(), files.database(), QStringLiteral("zelvor --copy-to-server"));
        const auto file = openDatabase(files.database(), files.backups());
        requireOwnerAtPrompt(*file, terminalPrompter(), QStringLiteral("copy the shop to the server"));
        const auto server = openServer(settings.server);
        server->setUser(file->user());
        say(QStringLiteral("Copying %1 to the server %2\n").arg(files.database(), server->path()));
        copyShop(*file, *server, DateFormat(settings.dateFormat).pattern(), ProgressLines(say));
        return {0,
                QStringLiteral("The shop is on the server %1: every row copied, row counts and amounts checked. "
                               "Counters whose settings name this server now work on it; %2 was left as it was.\n")
                    .arg(server->path(), files.database()),
                {}};
    } catch (const UserError& error) {
        return {1, {}, error.text() + QLatin1Char('\n')};
    }
}

} // namespace zelvor
