#pragma once

#include <QFile>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace zelvor {

// While it lives, everything the program logs (its own categories and Qt's warnings) is appended
// to one file, a line per message with its time, level and category. Once the file passes
// maxBytes it is moved aside to "<path>.1", replacing the older one, and a new file begins.
// Only one lives at a time; the messages are passed on to the handler that was there before.
class LogFile {
public:
    static constexpr qint64 kDefaultMaxBytes = 1024 * 1024;

    explicit LogFile(const QString& path, qint64 maxBytes = kDefaultMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // A text that must never reach the file (the database password): written as "****" instead.
    void hide(const QString& secret);

    void write(QtMsgType type, const QMessageLogContext& context, const QString& text);

private:
    QString line(QtMsgType type, const QMessageLogContext& context, const QString& text) const;
    void rotateBefore(qint64 bytes);

    QFile m_file;
    const qint64 m_maxBytes;
    QStringList m_secrets;
    QtMessageHandler m_previous;
    QMutex m_mutex;
};

} // namespace zelvor
