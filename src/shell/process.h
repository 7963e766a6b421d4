#pragma once

#include "screens/common/messages.h"

#include <QObject>

class QSocketNotifier;

namespace zelvor {

// Every file and folder the program creates (database, journal files, settings, lock, backups,
// printer files) is readable by its owner only: a shop's books are nobody else's business.
void keepNewFilesPrivate();

// SIGTERM and SIGHUP (a shutdown, a logout, a plain kill) as a Qt signal, so that the program
// closes as its window's Close does, its backup included. The signal handler only writes a byte
// into a pipe; the event loop reads it, since almost nothing else is safe inside a handler.
class EndRequests : public QObject {
    Q_OBJECT
public:
    explicit EndRequests(QObject* parent = nullptr);
    ~EndRequests() override;

    // Whether an end was asked for, even while no event loop was running to pass it on.
    bool received() const { return m_received; }

Q_SIGNALS:
    void requested();

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
    bool m_received = false;
};

// Messages that give way once an end is asked for: the box on screen is closed as if answered No
// (or OK), and every later message passes at once, each question answered No, so that the run
// ends where it stands, at a start's question too.
class GivingWayMessages final : public Messages {
public:
    GivingWayMessages(Messages& shown, EndRequests& ends);

    void show(const QString& text, Icon icon = Icon::None) override;
    bool ask(const QString& question, Default defaultButton) override;

private:
    Messages& m_shown;
    const EndRequests& m_ends;
};

} // namespace zelvor
