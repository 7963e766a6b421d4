/*
 * Turns end signals into a Qt signal and sets the process's file creation mask. The handler writes
 * to a global pipe, whose notifier wakes the event loop, and readPipe empties it before emitting
 * requested().
 */
#include "shell/process.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvor {

namespace {

const int kEndSignals[] = {SIGTERM, SIGHUP};

// A signal handler can reach nothing but a global; the pipe is made once per process.
int g_pipe[2] = {-1, -1};

void onEndSignal(int)
{
    const char byte = 1;
    // The pipe does not block, so a full one makes the write fail instead of hanging the handler.
    // The result can be ignored, since the bytes already waiting wake the notifier.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

} // namespace

void keepNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

EndRequests::EndRequests(QObject* parent) : QObject(parent)
{
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndRequests::readPipe);
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals)
        ::sigaction(signal, &action, nullptr);
}

EndRequests::~EndRequests()
{
    for (const int signal : kEndSignals)
        std::signal(signal, SIG_DFL);
}

void EndRequests::readPipe()
{
    char bytes[16];
    // Empties the pipe, so signals that piled up give one requested().
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    m_received = true;
    Q_EMIT requested();
}

} // namespace zelvor
