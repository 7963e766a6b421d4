#include "store/filewaits.h"

#include "store/dberror.h"
#include "store/filestatement.h"
#include "store/store.h"

#include "log/log.h"

#include <QThread>
#include <sqlite3.h>

namespace zelvor {

namespace {

// Short steps: a writer's transaction takes a few milliseconds, and a counter that tried again
// only every tenth of a second would find the file taken by another counter's next one each time.
constexpr int kStepMs = 1;
const char* const kBegin = "BEGIN IMMEDIATE";
constexpr qint64 kLoggedWaitMs = 200;

} // namespace

FileWaits::FileWaits(const Store& store) : m_store(store)
{
}

void FileWaits::watch(const QSqlDatabase& db)
{
    sqlite3* handle = fileHandle(db);
    if (handle == m_db)
        return;
    m_db = handle;
    sqlite3_busy_handler(m_db, &FileWaits::onBusy, this);
}

int FileWaits::onBusy(void* self, int count)
{
    auto& waits = *static_cast<FileWaits*>(self);
    if (waits.m_trying)
        return 0;
    if (count == 0)
        waits.m_waited.start();
    if (waits.m_waited.elapsed() >= waits.m_store.lockBound())
        return 0;
    QThread::msleep(kStepMs);
    return 1;
}

bool FileWaits::tryBegin()
{
    m_trying = true;
    const int code = sqlite3_exec(m_db, kBegin, nullptr, nullptr, nullptr);
    m_trying = false;
    if (code == SQLITE_OK)
        return true;
    // A read this connection left open from before another counter's write cannot become a write:
    // no wait ends that, so it is refused at once.
    if ((code & 0xff) == SQLITE_BUSY && sqlite3_extended_errcode(m_db) != SQLITE_BUSY_SNAPSHOT)
        return false;
    throw DbError(QString::number(code & 0xff), QString::fromUtf8(sqlite3_errmsg(m_db)), QLatin1String(kBegin));
}

void FileWaits::begin(const QSqlDatabase& db)
{
    watch(db);
    if (tryBegin())
        return;
    QElapsedTimer waited;
    waited.start();
    m_store.waitForWriter([&](const std::function<bool()>& keepWaiting) {
        for (;;) {
            QThread::msleep(kStepMs);
            if (tryBegin()) {
                // How long counters wait for each other on one file, for whoever looks after the shop.
                if (waited.elapsed() >= kLoggedWaitMs)
                    qCInfo(logDatabase).noquote() << QStringLiteral("waited %1 ms for another counter's write to %2")
                                                         .arg(waited.elapsed()).arg(m_store.path());
                return WaitEnd{};
            }
            if (waited.elapsed() >= m_store.lockBound())
                return WaitEnd{WaitEnd::Kind::Refused, QString::number(SQLITE_BUSY), QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY))};
            if (!keepWaiting())
                return WaitEnd{WaitEnd::Kind::GivenUp, {}, {}};
        }
    });
}

} // namespace zelvor
