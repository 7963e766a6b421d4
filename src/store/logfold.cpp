#include "store/logfold.h"

#include <QThread>
#include <sqlite3.h>

namespace zelvor {

LogFolding::LogFolding(const QString& path)
{
    m_thread.reset(QThread::create([file = path.toUtf8()] {
        sqlite3* db = nullptr;
        // Passive: it waits for no reader and no writer; what they hold back is folded later. As a
        // statement, so that the connection first reads the file and finds its log.
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK)
            sqlite3_exec(db, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }));
    m_thread->start();
}

LogFolding::~LogFolding()
{
    m_thread->wait();
}

bool LogFolding::running() const
{
    return m_thread->isRunning();
}

} // namespace zelvor
