#include "shell/soundness.h"

#include "log/log.h"
#include "store/dberror.h"

#include <QSqlDriver>
#include <QThread>
#include <dlfcn.h>

namespace zelvor {

namespace {

constexpr int kFindingsShown = 3;
constexpr int kInterruptAgainMs = 5;

// The engine's numbers for a file it cannot read as a database.
bool isDamage(const DbError& error)
{
    return error.number() == QLatin1String("11") || error.number() == QLatin1String("26");
}

// The engine's findings, one a line under a heading that names the database, the first few of
// them kept.
QString findings(const Store& store, Check check)
{
    QSqlQuery query = store.query(check == Check::Quick ? QStringLiteral("PRAGMA quick_check") : QStringLiteral("PRAGMA integrity_check"));
    QStringList found;
    while (query.next())
        found << query.value(0).toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    found.removeIf([](const QString& line) { return line.startsWith(QLatin1String("***")); });
    const qsizetype more = found.size() - kFindingsShown;
    QString text = found.mid(0, kFindingsShown).join(QStringLiteral("; "));
    if (more > 0)
        text += QStringLiteral(" and %1 more").arg(more);
    return text;
}

// The engine's own way to stop a statement from another thread, found in the engine library the
// SQL driver has loaded (privately, so it is asked for by name); null when it cannot be found,
// and the check then runs to its end.
using Interrupt = void (*)(void*);
Interrupt engineInterrupt()
{
    static const Interrupt found = [] {
        void* engine = ::dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
        return reinterpret_cast<Interrupt>(::dlsym(engine ? engine : RTLD_DEFAULT, "sqlite3_interrupt"));
    }();
    return found;
}

} // namespace

QString damageIn(const QString& database, Store::Access access, Check check)
{
    try {
        const Store store(database, access);
        return damageIn(store, check);
    } catch (const DbError& error) {
        if (!isDamage(error))
            throw;
        return error.message();
    }
}

QString damageIn(const Store& store, Check check)
{
    try {
        return findings(store, check);
    } catch (const DbError& error) {
        if (!isDamage(error))
            throw;
        return error.message();
    }
}

LaterCheck::LaterCheck(const QString& database)
{
    // A connection belongs to the thread that opened it: the worker opens its own.
    m_worker.reset(QThread::create([this, database] { runCheck(database); }));
    connect(m_worker.get(), &QThread::finished, this, [this] {
        if (m_checked)
            Q_EMIT done(m_damage);
    });
    m_worker->start(QThread::LowPriority);
}

LaterCheck::~LaterCheck()
{
    disconnect(m_worker.get(), nullptr, this, nullptr);
    // The engine forgets an interrupt that comes before its statement has begun, so it is given
    // again until the worker ends: a close right after the start waits for no check.
    do {
        const QMutexLocker locked(&m_handleGuard);
        m_stopping = true;
        if (m_engineHandle && engineInterrupt())
            engineInterrupt()(m_engineHandle);
    } while (!m_worker->wait(QDeadlineTimer(kInterruptAgainMs)));
}

bool LaterCheck::setEngineHandle(void* handle)
{
    const QMutexLocker locked(&m_handleGuard);
    m_engineHandle = handle;
    return !m_stopping;
}

void LaterCheck::runCheck(const QString& database)
{
    try {
        const Store store(database, Store::Access::ReadOnly);
        const QVariant handle = store.database().driver()->handle();
        void* engine = qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<void* const*>(handle.constData()) : nullptr;
        if (!setEngineHandle(engine)) {
            setEngineHandle(nullptr);
            return;
        }
        try {
            m_damage = findings(store, Check::Full);
            m_checked = true;
        } catch (const DbError&) {
            setEngineHandle(nullptr);
            throw;
        }
        setEngineHandle(nullptr);
    } catch (const DbError& error) {
        m_checked = isDamage(error);
        m_damage = error.message();
        if (!m_checked)
            qCWarning(logStart).noquote() << QStringLiteral("The full check of %1 stopped: %2").arg(database, error.text());
    } catch (const UserError& error) {
        qCWarning(logStart).noquote() << QStringLiteral("The full check of %1 could not run: %2").arg(database, error.text());
    }
}

} // namespace zelvor
