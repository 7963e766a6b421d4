/*
 * Opens and closes a store's one connection, to a shop's file or to a server, and keeps the claims
 * made on it. The connection is registered with Qt under a unique name and looked up by that name
 * whenever it is needed. The constructor chosen fixes the dialect, and the later methods ask that
 * dialect for their SQL or branch on its engine. Claims live in a table by slot, which claim,
 * noteSeen and letGo keep in step with what the engine has granted.
 */
#include "store/store.h"

#include "store/filewaits.h"
#include "store/keptstatements.h"
#include "store/logfold.h"
#include "store/serverdialect.h"
#include "store/serverstatements.h"
#include "store/sqlitedialect.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

namespace zelvor {

namespace {

// A file left with its journal after an unclean end must be read with it; else the engine is told
// the file cannot change, so that it creates no journal files to read it.
bool readsWithoutJournal(const QString& path, Store::Access access)
{
    // An immutable file is read without looking at its journals, so with a "-wal" beside it
    // committed pages would be missed, and with a "-journal" a half-written change could be read
    // as finished.
    return access == Store::Access::LookOnly && !QFile::exists(path + QStringLiteral("-wal")) &&
           !QFile::exists(path + QStringLiteral("-journal"));
}

// How long another counter's write is waited for is the store's own (FileWaits), not the driver's.
QString connectOptions(Store::Access access)
{
    switch (access) {
    case Store::Access::ReadWrite:
        return {};
    case Store::Access::ReadOnly:
        return QStringLiteral("QSQLITE_OPEN_READONLY");
    case Store::Access::LookOnly:
        // The URI option belongs with sqliteName, which gives a "file:" name for this access
        // alone; without it the engine would take that name for a plain path.
        return QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
    }
    return {};
}

// A file name as the engine reads it: a URI for LookOnly, its ? # and % escaped.
QString sqliteName(const QString& path, Store::Access access)
{
    if (access != Store::Access::LookOnly)
        return path;
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return uri + (readsWithoutJournal(path, access) ? QStringLiteral("?immutable=1") : QStringLiteral("?mode=ro"));
}

// Qt replaces a connection when another is added under the same name, so two stores open at once
// must never share one.
QString newConnectionName()
{
    return QStringLiteral("zelvor-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

Store::Store(const QString& path, Access access)
    : m_fileWaits(std::make_unique<FileWaits>(*this)), m_dialect(std::make_unique<SqliteDialect>(*m_fileWaits)),
      m_connectionName(newConnectionName()), m_path(path), m_kept(std::make_unique<KeptStatements>())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(m_dialect->driverName(), m_connectionName);
    // Name and options must come from the same access and be set before open, which is when the
    // driver reads them.
    db.setDatabaseName(sqliteName(path, access));
    db.setConnectOptions(connectOptions(access));
    if (!db.open())
        throw DbError(db.lastError(), QStringLiteral("open ") + path);
    m_fileWaits->watch(db);
}

// The file's helpers, m_fileWaits and m_kept, stay null here. m_statements only borrows from the
// dialect, and the cast holds because the dialect was made as a ServerDialect just before.
Store::Store(const ServerAddress& server)
    : m_dialect(std::make_unique<ServerDialect>()), m_connectionName(newConnectionName()), m_path(server.described()), m_server(server),
      m_statements(&static_cast<const ServerDialect&>(*m_dialect).statements())
{
    const QString where = QStringLiteral("The database server %1 cannot be reached").arg(m_path);
    if (!QSqlDatabase::isDriverAvailable(m_dialect->driverName()))
        throw UserError(where + QStringLiteral(": the program's PostgreSQL driver (QPSQL) is not installed. Install "
                                               "the package libqt6sql6-psql (sudo apt-get install libqt6sql6-psql), "
                                               "then start ZELVOR again."));
    QSqlDatabase::addDatabase(m_dialect->driverName(), m_connectionName);
    // A value is the reason for failure; no value means connected. The destructor does not run
    // when a constructor throws, so the registered name is removed here.
    if (const std::optional<QString> reason = openServerConnection()) {
        QSqlDatabase::removeDatabase(m_connectionName);
        throw UserError(QStringLiteral("%1: %2").arg(where, *reason));
    }
}

// Kept statements go before the connection closes, because SQLite cannot fully close one that
// still has compiled statements. The inner block ends the local handle before removeDatabase,
// which expects no handle to be in use.
Store::~Store()
{
    m_folding.reset();
    m_kept.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Store::readsBeside() const
{
    return engine() == Engine::SQLite;
}

std::unique_ptr<Store> Store::readerBeside() const
{
    if (!readsBeside())
        throw std::logic_error("a reader beside a server's connection");
    return std::make_unique<Store>(m_path, Access::ReadOnly);
}

void Store::foldLogAside() const
{
    // A request made while a fold is running is dropped, not queued; a finished fold is replaced
    // by the new one.
    if (engine() != Engine::SQLite || (m_folding && m_folding->running()))
        return;
    m_folding = std::make_unique<LogFolding>(m_path);
}

const ClientLibrary& Store::serverClient() const
{
    if (engine() != Engine::Server)
        throw UserError(QStringLiteral("%1 is a shop's file, not a database server.").arg(m_path));
    return static_cast<const ServerDialect&>(*m_dialect).client();
}

QSqlDatabase Store::database() const
{
    // The false keeps Qt from opening a closed connection as a side effect of looking it up.
    return QSqlDatabase::database(m_connectionName, false);
}

QString Store::startsWith(const QString& column) const
{
    return m_dialect->startsWith(column);
}

QString Store::caseKey(const QString& text) const
{
    return m_dialect->caseKey(text);
}

QString Store::nameKey(const QString& column) const
{
    return m_dialect->nameKey(column);
}

QString Store::startsWithUnindexed(const QString& column) const
{
    return m_dialect->startsWithUnindexed(column);
}

bool Store::claim(const QString& slot, const QString& name, qint64 seen) const
{
    // This creates an empty, unheld entry for a new slot. letGo removes the entry, so the
    // reference must not be used after it. A slot holding "S12" keeps its claim when asked for
    // "s12", but lets go of it for "S13".
    Claim& claimed = m_claims[slot];
    if (claimed.name.compare(name, Qt::CaseInsensitive) != 0) {
        letGo(slot);
        m_claims[slot] = Claim{name, seen, false};
    }
    m_claims[slot].seen = seen;
    // A claim refused earlier is asked for again on each call, so it can be granted once the other
    // connection lets go.
    if (!m_claims[slot].held)
        m_claims[slot].held = m_dialect->claimStatement().isEmpty()
            || scalar(m_dialect->claimStatement(), {name.toLower()}).toBool();
    return m_claims[slot].held;
}

std::optional<Claim> Store::claimOf(const QString& slot) const
{
    const auto found = m_claims.constFind(slot);
    return found == m_claims.constEnd() ? std::nullopt : std::optional<Claim>(*found);
}

// The check matters because indexing a missing slot would create a claim without a name.
void Store::noteSeen(const QString& slot, qint64 seen) const
{
    if (m_claims.contains(slot))
        m_claims[slot].seen = seen;
}

void Store::letGo(const QString& slot) const
{
    // A missing slot yields an unheld claim, so nothing is sent. Nothing is sent on a lost
    // connection either, since its claims ended with it.
    const Claim claimed = m_claims.take(slot);
    if (claimed.held && !m_lost && !m_dialect->letGoStatement().isEmpty())
        scalar(m_dialect->letGoStatement(), {claimed.name.toLower()});
}

QString Store::rowKey(const QString& table, const QString& alias) const
{
    const QString key = m_dialect->rowKey(table);
    return alias.isEmpty() ? key : alias + QLatin1Char('.') + key;
}

QString Store::forUpdate() const
{
    return m_dialect->forUpdate();
}

QString Store::asLineNumber(const QString& column) const
{
    return m_dialect->asLineNumber(column);
}

QString Store::inNumberList(const QString& column) const
{
    return m_dialect->inNumberList(column);
}

} // namespace zelvor
