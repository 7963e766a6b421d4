/*
 * Turns a list of lines into bytes and writes them to a device or file, or pipes them into the lp
 * command. print() converts first, then chooses the route by looking for a slash in the target,
 * and logs the outcome of either route in one place. An empty optional means success; a string is
 * the complete message from failure().
 */
#include "print/lineprinter.h"

#include "log/log.h"

#include <QFile>
#include <QProcess>

namespace zelvor {

namespace {

constexpr int kQueueTimeoutMs = 15000;

// The lines "A" and "B" become the six bytes A CR LF B CR LF; an empty list gives no bytes at all.
QByteArray printout(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1(); // characters outside the set become "?"
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace

LinePrinter::LinePrinter(QString target, QString lpCommand)
    : m_target(std::move(target)), m_lpCommand(std::move(lpCommand))
{
}

std::optional<QString> LinePrinter::print(const QStringList& lines) const
{
    const QByteArray bytes = printout(lines);
    // "/dev/lp0" goes to the file route; "office" and the empty target go to lp.
    const auto failed = m_target.contains(QLatin1Char('/')) ? printToFile(bytes) : printToQueue(bytes);
    if (failed)
        qCWarning(logPrint).noquote() << *failed;
    else
        qCInfo(logPrint).noquote() << QStringLiteral("Printed %1 lines to %2").arg(lines.size()).arg(targetName());
    return failed;
}

std::optional<QString> LinePrinter::printToFile(const QByteArray& bytes) const
{
    QFile device(m_target);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failure(device.errorString());
    if (device.write(bytes) != bytes.size() || !device.flush())
        return failure(device.errorString());
    return std::nullopt;
}

std::optional<QString> LinePrinter::printToQueue(const QByteArray& bytes) const
{
    QStringList arguments;
    // Without -d, lp chooses the default queue itself.
    if (!m_target.isEmpty())
        arguments << QStringLiteral("-d") << m_target;
    QProcess lp;
    lp.start(m_lpCommand, arguments);
    if (!lp.waitForStarted(kQueueTimeoutMs))
        return failure(lp.errorString());
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(kQueueTimeoutMs)) {
        lp.kill();
        // Collects the killed process before lp goes out of scope.
        lp.waitForFinished();
        return failure(QStringLiteral("the print command did not finish"));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        // A command that fails silently still gets a reason to show.
        return failure(reason.isEmpty() ? QStringLiteral("the print command failed") : reason);
    }
    return std::nullopt;
}

QString LinePrinter::targetName() const
{
    return m_target.isEmpty() ? QStringLiteral("the default printer") : m_target;
}

QString LinePrinter::failure(const QString& reason) const
{
    return QStringLiteral("The printer \"%1\" (printer setting) cannot be opened: %2").arg(targetName(), reason);
}

} // namespace zelvor
