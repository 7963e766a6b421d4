#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace zelvor {

// A printout's bytes on their way to the printer.
struct Document {
    QByteArray bytes;
    // The job's name in the spooler's list.
    QString title;
    // Bytes in a device's own character set: a queue passes them on untouched.
    bool raw = false;
    // A whole document (a PDF) that replaces a file only once it is completely written.
    bool whole = false;
};

// Where printouts go, by the printer setting: empty for the system's default print queue, a
// path (anything with a "/") for a device or file, otherwise the name of a print queue.
// Queues are fed through the system's lp command, started without a shell.
class Destination {
public:
    explicit Destination(QString target = {}, QString lpCommand = QStringLiteral("lp"));

    QString target() const { return m_target; }
    bool isQueue() const { return !m_target.contains(QLatin1Char('/')); }
    // Whether to give up on a document still on its way.
    using Stopped = std::function<bool()>;

    // Waits until the device or the spooler has the document, which can take seconds: run it
    // off the counter's thread. A spooler still at it when stopped says so is stopped. The
    // message to show when it could not be handed over.
    std::optional<QString> send(const Document& document, const Stopped& stopped = {}) const;

private:
    std::optional<QString> deliver(const Document& document, const Stopped& stopped) const;
    std::optional<QString> writeDevice(const QByteArray& bytes) const;
    std::optional<QString> writeWholeFile(const QByteArray& bytes) const;
    std::optional<QString> spool(const Document& document, const Stopped& stopped) const;
    QString name() const;
    QString failure(const QString& reason) const;

    QString m_target;
    QString m_lpCommand;
};

} // namespace zelvor
