#include "print/printjobs.h"

#include <QCoreApplication>

namespace zelvor {

PrintJobs::PrintJobs(QObject* parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1); // printouts leave in the order they were printed
    m_pool.setExpiryTimeout(-1);
}

// A printout still on its way when the program ends is handed over before it goes.
PrintJobs::~PrintJobs()
{
    m_pool.waitForDone();
}

void PrintJobs::start(const QString& title, Job job)
{
    quint64 id = 0;
    {
        const QMutexLocker lock(&m_mutex);
        id = m_nextId++;
        m_waiting << Waiting{id, title};
    }
    m_pool.start([this, id, title, job = std::move(job)] { run(id, title, job); });
}

bool PrintJobs::givenUp(quint64 id) const
{
    const QMutexLocker lock(&m_mutex);
    return id < m_stopBelow;
}

void PrintJobs::run(quint64 id, const QString& title, const Job& job)
{
    const bool started = !givenUp(id);
    const std::optional<QString> failure = started ? job([this, id] { return givenUp(id); }) : std::nullopt;
    const QMutexLocker lock(&m_mutex);
    m_waiting.removeIf([id](const Waiting& waiting) { return waiting.id == id; });
    // One handed over before the stop reached it is out, and reports as usual.
    if (id < m_stopBelow && (!started || failure)) {
        m_dropped << title;
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, title, failure] { Q_EMIT finished(title, failure.value_or(QString())); }, Qt::QueuedConnection);
}

void PrintJobs::waitForDone()
{
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

QStringList PrintJobs::pending() const
{
    const QMutexLocker lock(&m_mutex);
    QStringList titles;
    for (const Waiting& waiting : m_waiting)
        titles << waiting.title;
    return titles;
}

void PrintJobs::stop()
{
    const QMutexLocker lock(&m_mutex);
    m_stopBelow = m_nextId;
}

QStringList PrintJobs::takeDropped()
{
    const QMutexLocker lock(&m_mutex);
    return std::exchange(m_dropped, {});
}

} // namespace zelvor
