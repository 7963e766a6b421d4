/*
 * Receives every message logged through Qt, masks the secrets in it, appends it as one line to the
 * file and passes it on to the previous handler. The constructor installs the handler, which
 * reaches the object through a global pointer, and the destructor takes it out again. A mutex
 * keeps lines from several threads whole.
 */
#include "log/logfile.h"

#include <QDateTime>
#include <QMutexLocker>

namespace zelvor {

namespace {

// The message handler is a plain function: it finds the file through this.
LogFile* g_current = nullptr;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (g_current)
        g_current->write(type, context, text);
}

const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "info";
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

LogFile::LogFile(const QString& path, qint64 maxBytes) : m_file(path), m_maxBytes(maxBytes)
{
    // The log tells of the shop's parties and errors: for its owner only, like the database.
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        m_file.setPermissions(kOwnerOnly);
    g_current = this;
    m_previous = qInstallMessageHandler(handle);
}

LogFile::~LogFile()
{
    // The previous handler is put back before the pointer is cleared, so new messages no longer
    // come here.
    qInstallMessageHandler(m_previous);
    g_current = nullptr;
}

void LogFile::hide(const QString& secret)
{
    const QMutexLocker locker(&m_mutex);
    // Replacing an empty text would insert asterisks between all characters of every message.
    if (!secret.isEmpty())
        m_secrets << secret;
}

void LogFile::write(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const QMutexLocker locker(&m_mutex);
    QString hidden = text;
    for (const QString& secret : std::as_const(m_secrets))
        hidden.replace(secret, QStringLiteral("****"));
    const QByteArray bytes = line(type, context, hidden).toUtf8();
    rotateBefore(bytes.size());
    if (m_file.isOpen()) {
        m_file.write(bytes);
        m_file.flush(); // a crash right after must not lose what led to it
    }
    // The earlier handler gets the masked text too.
    if (m_previous)
        m_previous(type, context, hidden);
}

QString LogFile::line(QtMsgType type, const QMessageLogContext& context, const QString& text) const
{
    return QStringLiteral("%1 %2 %3: %4\n")
        .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs), QLatin1String(levelName(type)),
             QLatin1String(context.category ? context.category : "default"), text);
}

void LogFile::rotateBefore(qint64 bytes)
{
    // With a limit of 1000 bytes, a file of 950 takes a line of 50 but is moved aside before one
    // of 51. An empty file accepts a line of any length, as moving it would gain nothing.
    if (!m_file.isOpen() || m_file.size() == 0 || m_file.size() + bytes <= m_maxBytes)
        return;
    const QString older = m_file.fileName() + QStringLiteral(".1");
    m_file.close();
    QFile::remove(older);
    QFile::rename(m_file.fileName(), older);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        m_file.setPermissions(kOwnerOnly);
}

} // namespace zelvor
