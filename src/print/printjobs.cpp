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
    m_pool.start([this, title, job = std::move(job)] {
        const QString failure = job().value_or(QString());
        QMetaObject::invokeMethod(
            this, [this, title, failure] { Q_EMIT finished(title, failure); }, Qt::QueuedConnection);
    });
}

void PrintJobs::waitForDone()
{
    m_pool.waitForDone();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

} // namespace zelvor
