/*
 * Turns SIGTERM and SIGHUP into a Qt signal and makes messages give way to it. The handler writes
 * to g_pipe, a socket notifier wakes the event loop, and readPipe empties the pipe, notes the end
 * in m_received and emits requested. GivingWayMessages has open boxes closed on that signal and
 * looks at received() before passing on a later message.
 */
#include "shell/process.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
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
    // The pipe does not block: when it is full the write fails at once, which loses nothing, since
    // the bytes already there wake the loop.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

void closeMessageBoxes()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box || !box->isVisible())
            continue;
        if (QAbstractButton* no = box->button(QMessageBox::No))
            no->click();
        else
            box->done(QMessageBox::Ok);
    }
}

} // namespace

void keepNewFilesPrivate()
{
    ::umask(S_IRWXG | S_IRWXO);
}

EndRequests::EndRequests(QObject* parent) : QObject(parent)
{
    // A later EndRequests reuses the pipe. O_NONBLOCK lets the loop in readPipe end once the pipe
    // is empty.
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
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    // Set before the signal, so that a slot showing a message already finds the end asked for.
    m_received = true;
    Q_EMIT requested();
}

GivingWayMessages::GivingWayMessages(Messages& shown, EndRequests& ends) : m_shown(shown), m_ends(ends)
{
    QObject::connect(&ends, &EndRequests::requested, &ends, &closeMessageBoxes);
}

void GivingWayMessages::show(const QString& text, Icon icon)
{
    if (!m_ends.received())
        m_shown.show(text, icon);
}

bool GivingWayMessages::ask(const QString& question, Default defaultButton)
{
    return !m_ends.received() && m_shown.ask(question, defaultButton);
}

} // namespace zelvor
