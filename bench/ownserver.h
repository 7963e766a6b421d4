#pragma once

#include "store/engine.h"

#include <QString>

namespace zelvor::bench {

// A throwaway database server of the run's own, started with scripts/test-server (a cluster in a
// temporary folder, on a free port) and stopped, its folder removed, when this ends.
class OwnServer {
public:
    // stateFile: where the script notes the cluster; a cluster an interrupted run left there is
    // stopped first. Throws UserError when the server cannot be started.
    explicit OwnServer(const QString& stateFile);
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    const QString& stateFile() const { return m_stateFile; }

private:
    QString m_stateFile;
};

} // namespace zelvor::bench
