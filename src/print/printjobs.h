#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <optional>

namespace zelvor {

// Hands printouts to the printer off the counter's thread, one after another in the order
// they were given, so that a slow spooler or an offline device never freezes the window.
class PrintJobs : public QObject {
    Q_OBJECT
public:
    // Whether the job has been given up: it then stops as soon as it can.
    using Stopped = std::function<bool()>;
    // What a job does: hands its printout over; the message to show when it could not.
    using Job = std::function<std::optional<QString>(const Stopped& stopped)>;

    explicit PrintJobs(QObject* parent = nullptr);
    ~PrintJobs() override;

    void start(const QString& title, Job job);
    // Waits for every job given so far and reports how each one ended.
    void waitForDone();

    // The titles of the printouts given and not yet handed over, in the order given.
    QStringList pending() const;
    // Gives up on every printout not yet handed over: those still waiting are not sent, and the
    // one on its way is stopped. Printouts given later are sent again.
    void stop();
    // The printouts that a stop gave up on, in the order given; forgets them.
    QStringList takeDropped();

Q_SIGNALS:
    // On the counter's thread, once a job has ended; failure is empty when it was printed.
    // A job given up by a stop does not report.
    void finished(const QString& title, const QString& failure);

private:
    struct Waiting {
        quint64 id;
        QString title;
    };
    void run(quint64 id, const QString& title, const Job& job);
    bool givenUp(quint64 id) const;

    mutable QMutex m_mutex;
    QList<Waiting> m_waiting;
    QStringList m_dropped;
    quint64 m_nextId = 0;
    // The jobs given before the last stop are given up.
    quint64 m_stopBelow = 0;
    QThreadPool m_pool;
};

} // namespace zelvor
