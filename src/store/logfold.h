#pragma once

#include <QString>
#include <memory>

class QThread;

namespace zelvor {

// The shop file's write-ahead log folded into the file by a connection of its own on a thread of
// its own, as far as no reader holds it back, while the connection that committed goes on: a
// commit of many pages need not wait for their copy into the file. Waits for its end when it is
// dropped. A fold that cannot run is left to the next commit's own.
class LogFolding {
public:
    explicit LogFolding(const QString& path);
    ~LogFolding();
    LogFolding(const LogFolding&) = delete;
    LogFolding& operator=(const LogFolding&) = delete;

    bool running() const;

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace zelvor
