#pragma once

#include <QString>
#include <optional>
#include <thread>

namespace zelvor {

// Who a lock file names as its holder.
struct LockHolder {
    bool known = false;
    qint64 pid = 0;
    QString host;
};

// A lock file held by this process through an advisory lock on it, which the system lets go when
// the process ends however it ends. The file names its holder (process, program, computer) in the
// lines every earlier version of the program wrote, so that another copy can say who holds it. The
// file is removed when the lock is let go, so a file that is there with no one holding it was left
// by a run that did not close.
class LockFile {
public:
    enum class Found {
        // The file was made, and is held.
        Nothing,
        // A file no process holds (its run did not close): held now, but still naming the old holder
        // until takeOver().
        LeftBehind,
        // Another process holds it.
        Held,
        // The file cannot be made or opened.
        CannotCreate,
    };

    explicit LockFile(QString path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    Found tryLock();
    // The holder the file named when tryLock() found it.
    LockHolder namedHolder() const { return m_named; }
    // After LeftBehind: this process is written in as the holder. False when it cannot be.
    bool takeOver();
    // Lets the lock go but keeps the file, as a run that did not close would.
    void leaveBehind();

private:
    // Nothing when the file was removed or replaced while it was opened: tried again.
    std::optional<Found> tryOnce();
    bool writeHolder();
    void close();

    QString m_path;
    int m_fd = -1;
    // The file is this process's: it is removed when the lock is let go.
    bool m_ours = false;
    LockHolder m_named;
    // The file's lines reach the disk off the start's path; a power cut right after a start still
    // leaves the mark of a run that did not close.
    std::thread m_sync;
};

} // namespace zelvor
