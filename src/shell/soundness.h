#pragma once

#include "store/store.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <memory>

class QThread;

namespace zelvor {

// How far the engine reads a file to find damage: Quick reads every page of every table and
// index; Full also matches each index against its table.
enum class Check { Quick, Full };

// What the engine's check of the database file found wrong, its first findings joined; empty
// when the file is sound. The file is read with the access given.
QString damageIn(const QString& database, Store::Access access, Check check);
// The same, read on a connection already open.
QString damageIn(const Store& store, Check check);

// How long after the start the full check of a large database begins: a moment in which its reading
// of the whole file leaves the disk and the processor to the first screen and the clerk's first keys.
inline constexpr int kFullCheckDelayMs = 1000;

// The full check of a database too large to be checked within the start, on a worker thread with
// a connection of its own, begun at once. Destroying it stops the check and waits for the worker.
class LaterCheck : public QObject {
    Q_OBJECT
public:
    explicit LaterCheck(const QString& database);
    ~LaterCheck() override;

Q_SIGNALS:
    // On the thread that made the check, once the check has run to its end: what was found wrong,
    // empty when the file is sound. A check that could not run, or was stopped, is only logged.
    void done(const QString& damage);

private:
    void runCheck(const QString& database);
    // Whether the check is still wanted (closing has not begun).
    bool setEngineHandle(void* handle);

    std::unique_ptr<QThread> m_worker;
    // The worker's connection while its check runs, so that closing can stop it.
    QMutex m_handleGuard;
    void* m_engineHandle = nullptr;
    bool m_stopping = false;
    QString m_damage;
    // Whether the check ran to its end (or was stopped by damage).
    bool m_checked = false;
};

} // namespace zelvor
