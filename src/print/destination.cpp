/*
 * Hands a finished document to a print queue, a device or a file, and turns a failure on the way
 * into one message for the user. send() logs what deliver() reports, and deliver() picks the route
 * from the target: a name without a slash is fed to the print command, a path is written either in
 * place or through a temporary file. Each route returns nothing on success. All of them block the
 * caller, and only the queue route looks at the stopped callback.
 */
#include "print/destination.h"

#include "log/log.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace zelvor {

namespace {

// Applies to starting the command and then again to its run, so a stuck queue can hold the caller
// for about twice this long.
constexpr int kQueueTimeoutMs = 15000;
constexpr int kStopCheckMs = 100;

} // namespace

Destination::Destination(QString target, QString lpCommand)
    : m_target(std::move(target)), m_lpCommand(std::move(lpCommand))
{
}

std::optional<QString> Destination::send(const Document& document, const Stopped& stopped) const
{
    const std::optional<QString> failed = deliver(document, stopped);
    if (failed)
        qCWarning(logPrint).noquote() << *failed;
    else
        qCInfo(logPrint).noquote() << QStringLiteral("Printed \"%1\" (%2 bytes) to %3").arg(document.title).arg(document.bytes.size()).arg(name());
    return failed;
}

std::optional<QString> Destination::deliver(const Document& document, const Stopped& stopped) const
{
    if (isQueue())
        return spool(document, stopped);
    // A device cannot be replaced by a new file; anything else keeps its old contents until the
    // new document is complete.
    const QFileInfo info(m_target);
    // A path that does not exist yet counts as a file, so a whole document can create it.
    const bool device = info.exists() && !info.isFile();
    return document.whole && !device ? writeWholeFile(document.bytes) : writeDevice(document.bytes);
}

std::optional<QString> Destination::writeDevice(const QByteArray& bytes) const
{
    QFile device(m_target);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failure(device.errorString());
    // QFile buffers what it is given, so some errors show up only at the flush; without it they
    // would be lost when the file closes.
    if (device.write(bytes) != bytes.size() || !device.flush())
        return failure(device.errorString());
    return std::nullopt;
}

std::optional<QString> Destination::writeWholeFile(const QByteArray& bytes) const
{
    QSaveFile file(m_target);
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    // The old file stays untouched until commit() renames the temporary one over it; leaving
    // before that discards the new bytes.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return failure(file.errorString());
    return std::nullopt;
}

std::optional<QString> Destination::spool(const Document& document, const Stopped& stopped) const
{
    QStringList arguments;
    if (!m_target.isEmpty())
        arguments << QStringLiteral("-d") << m_target;
    if (!document.title.isEmpty())
        arguments << QStringLiteral("-t") << document.title;
    if (document.raw)
        arguments << QStringLiteral("-o") << QStringLiteral("raw");
    QProcess lp;
    lp.start(m_lpCommand, arguments);
    if (!lp.waitForStarted(kQueueTimeoutMs))
        return failure(lp.errorString());
    // write() only queues the bytes. They go out during the waits below, and closing the channel
    // then gives the command its end of input.
    lp.write(document.bytes);
    lp.closeWriteChannel();
    QElapsedTimer waited;
    waited.start();
    // Waits in slices of 100 ms so that a stop is noticed soon, yet leaves as soon as the command
    // ends. The state is checked first because waitForFinished() also returns false for a process
    // that has already ended.
    while (lp.state() != QProcess::NotRunning && !lp.waitForFinished(kStopCheckMs)) {
        const bool stop = stopped && stopped();
        if (!stop && waited.elapsed() < kQueueTimeoutMs)
            continue;
        lp.kill();
        lp.waitForFinished();
        return failure(stop ? QStringLiteral("printing was given up") : QStringLiteral("the print command did not finish"));
    }
    // The command's own error text is preferred; the general message stands in when it wrote none.
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return failure(reason.isEmpty() ? QStringLiteral("the print command failed") : reason);
    }
    return std::nullopt;
}

QString Destination::name() const
{
    return m_target.isEmpty() ? QStringLiteral("the default printer") : m_target;
}

QString Destination::failure(const QString& reason) const
{
    return QStringLiteral("The printer \"%1\" (printer setting) cannot be opened: %2").arg(name(), reason);
}

} // namespace zelvor
