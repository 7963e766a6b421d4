#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

namespace zelvor {

// Hands printouts to the printer off the counter's thread, one after another in the order
// they were given, so that a slow spooler or an offline device never freezes the window.
class PrintJobs : public QObject {
    Q_OBJECT
public:
    // What a job does: hands its printout over; the message to show when it could not.
    using Job = std::function<std::optional<QString>()>;

    explicit PrintJobs(QObject* parent = nullptr);
    ~PrintJobs() override;

    void start(const QString& title, Job job);
    // Waits for every job given so far and reports how each one ended.
    void waitForDone();

Q_SIGNALS:
    // On the counter's thread, once a job has ended; failure is empty when it was printed.
    void finished(const QString& title, const QString& failure);

private:
    QThreadPool m_pool;
};

} // namespace zelvor
