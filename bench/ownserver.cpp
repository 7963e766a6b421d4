/*
 * Ties a database server to an object's lifetime by running an external script with "start" and
 * later "stop", both with the same state file.
 */
#include "ownserver.h"

#include "core/errors.h"

#include <QProcess>

namespace zelvor::bench {

namespace {

// Runs the script with its messages on this program's terminal; whether it succeeded.
bool runTestServer(const QString& action, const QString& stateFile)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(ZELVOR_TEST_SERVER_SCRIPT), {action, stateFile});
    // The wait is limited to three minutes and also fails when the script can't be started. The
    // exit code means something only after a normal exit, so that is tested first.
    return script.waitForFinished(180'000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

} // namespace

OwnServer::OwnServer(const QString& stateFile) : m_stateFile(stateFile)
{
    // Throwing here means the destructor won't run, so no "stop" follows a failed start.
    if (!runTestServer(QStringLiteral("start"), m_stateFile))
        throw UserError(QStringLiteral("No database server could be started with %1.").arg(QStringLiteral(ZELVOR_TEST_SERVER_SCRIPT)));
}

OwnServer::~OwnServer()
{
    // The result is ignored, as a destructor has no good way to report it.
    runTestServer(QStringLiteral("stop"), m_stateFile);
}

} // namespace zelvor::bench
