/*
 * Lets one run of the program hold a file and tells the next run whether the last one closed.
 * tryLock() makes the file or opens the one already there, takes an flock on it, and reads or
 * writes the holder's lines through the same descriptor; after LeftBehind the lock is held, but
 * the file is this process's only once takeOver() has run. m_fd stays open for as long as the lock
 * is held, and m_ours decides whether the destructor removes the file.
 */
#include "shell/lockfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSysInfo>
#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvor {

namespace {

// A file removed or replaced while it was opened is tried again, a few times.
constexpr int kTries = 5;

QByteArray holderLines()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

LockHolder holderIn(int fd)
{
    QByteArray text(4096, '\0');
    const ssize_t read = ::pread(fd, text.data(), text.size(), 0);
    text.truncate(read > 0 ? read : 0);
    // "4711\nzelvor\nshop\n" gives pid 4711 and host "shop". An empty or unreadable file still
    // splits into one empty line, so first() is valid, the number does not parse and known stays
    // false.
    const QList<QByteArray> lines = text.split('\n');
    LockHolder holder;
    holder.pid = lines.first().toLongLong(&holder.known);
    holder.known = holder.known && holder.pid > 0;
    if (lines.size() > 2)
        holder.host = QString::fromUtf8(lines[2]);
    return holder;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    // A write cut short goes on where it stopped: 30 of 80 bytes written leave 50 to write at
    // offset 30.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::pwrite(fd, bytes.constData() + written, bytes.size() - written, written);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        written += done;
    }
    return true;
}

// The path still names the file that was opened: it was not removed by a holder letting go.
bool stillAtPath(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

} // namespace

LockFile::LockFile(QString path) : m_path(std::move(path)) {}

LockFile::~LockFile()
{
    // Removed before it is let go: whoever takes it next makes a new file, never holds a removed one.
    if (m_ours && m_fd >= 0)
        ::unlink(QFile::encodeName(m_path).constData());
    close();
}

LockFile::Found LockFile::tryLock()
{
    for (int tried = 0; tried < kTries; ++tried) {
        if (const std::optional<Found> found = tryOnce())
            return *found;
    }
    return Found::CannotCreate;
}

std::optional<LockFile::Found> LockFile::tryOnce()
{
    const QByteArray path = QFile::encodeName(m_path);
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd >= 0) {
        // Another start that opened the new file first holds it.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            m_named = holderIn(m_fd);
            close();
            return Found::Held;
        }
        m_ours = true;
        if (!writeHolder()) {
            ::unlink(path.constData());
            m_ours = false;
            close();
            return Found::CannotCreate;
        }
        return Found::Nothing;
    }
    if (errno != EEXIST)
        return Found::CannotCreate;
    m_fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0 && errno == ENOENT)
        return std::nullopt; // its holder let it go meanwhile
    if (m_fd < 0)
        return Found::CannotCreate;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        m_named = holderIn(m_fd);
        close();
        return Found::Held;
    }
    // The old holder can remove the file between open() and flock(). This lock would then be on a
    // file without a name, while another start makes and locks a new one, and both would run.
    if (!stillAtPath(m_fd, path)) {
        close();
        return std::nullopt;
    }
    m_named = holderIn(m_fd);
    return Found::LeftBehind;
}

bool LockFile::takeOver()
{
    // Emptied first, since shorter new lines would leave the tail of the old holder's behind them.
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
        return false;
    m_ours = true;
    return writeHolder();
}

bool LockFile::writeHolder()
{
    if (!writeAll(m_fd, holderLines()))
        return false;
    // The thread may use the descriptor because close() joins it before closing. Assigning over a
    // thread not yet joined would end the program, so this runs once per opened file.
    m_sync = std::thread([fd = m_fd] { ::fdatasync(fd); });
    return true;
}

void LockFile::leaveBehind()
{
    m_ours = false;
    close();
}

void LockFile::close()
{
    if (m_sync.joinable())
        m_sync.join();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace zelvor
