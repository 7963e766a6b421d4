#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zelvor {

// Writes a printout line by line, each line ended by CR LF, in a single-byte character set.
// The target is the printer setting: empty for the system's default print queue, a path
// (anything with a "/") for a device or file, otherwise the name of a print queue.
// Queues are fed through the system's lp command, started without a shell.
class LinePrinter {
public:
    explicit LinePrinter(QString target = {}, QString lpCommand = QStringLiteral("lp"));

    QString target() const { return m_target; }
    // The message to show when the printout could not be written; nothing when it was.
    std::optional<QString> print(const QStringList& lines) const;

private:
    std::optional<QString> printToFile(const QByteArray& bytes) const;
    std::optional<QString> printToQueue(const QByteArray& bytes) const;
    QString failure(const QString& reason) const;
    QString targetName() const;

    QString m_target;
    QString m_lpCommand;
};

} // namespace zelvor
