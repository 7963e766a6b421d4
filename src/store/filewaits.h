#pragma once

#include <QElapsedTimer>

struct sqlite3;

class QSqlDatabase;

namespace zelvor {

class Store;

// How a connection on the shop's file waits while another counter writes to it. The engine lets
// one writer in at a time and answers the others "busy" at once; left to itself it would wait a
// few seconds in ever longer sleeps and then refuse with "database is locked", losing what the
// clerk keyed. Here a transaction's start is tried again in short steps, told after a moment
// ("Another counter is saving to the shop's file…", with a Cancel) and given up only at the
// store's lock bound or the clerk's Cancel, with nothing written. Any other statement that meets
// a writer waits in the same short steps, untold, up to the same bound.
class FileWaits {
public:
    explicit FileWaits(const Store& store);
    FileWaits(const FileWaits&) = delete;
    FileWaits& operator=(const FileWaits&) = delete;

    // Waits on db's connection from now on (again after it was opened anew).
    void watch(const QSqlDatabase& db);
    // Begins a write transaction on db, waiting for another counter's as said.
    void begin(const QSqlDatabase& db);

private:
    // The engine's busy handler: whether to try the statement again.
    static int onBusy(void* self, int count);
    // One try: true when begun, false when another counter writes; anything else is refused.
    bool tryBegin();

    const Store& m_store;
    sqlite3* m_db = nullptr;
    // While a transaction's start is tried, the engine answers at once: the tries are the wait.
    bool m_trying = false;
    QElapsedTimer m_waited;
};

} // namespace zelvor
