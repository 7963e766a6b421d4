#include "store/backup.h"

#include "log/log.h"

#include "core/errors.h"
#include "store/pagecopy.h"
#include "store/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace zelvor {

namespace {

const QString kPrefix = QStringLiteral("zelvor-");
const QString kPartialSuffix = QStringLiteral(".partial");
constexpr int kNewest = 3;
constexpr int kDaily = 7;
constexpr int kWeekly = 4;

QString stampOf(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// The moment a copy's name gives; invalid for a name of some other file.
QDateTime takenAt(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^zelvor-(\\d{8}-\\d{6})(_\\d+)?\\.db$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd-HHmmss")) : QDateTime();
}

// Newest first; a copy dated after now (the clock was once ahead) cannot be placed in time, so it
// comes after every copy whose date can be trusted.
QStringList inTakenOrder(QStringList names, const QDateTime& now)
{
    std::sort(names.begin(), names.end(), [&now](const QString& a, const QString& b) {
        const QDateTime ta = takenAt(a), tb = takenAt(b);
        const bool aLater = ta > now, bLater = tb > now;
        if (aLater != bLater)
            return bLater;
        return ta != tb ? ta > tb : a > b;
    });
    return names;
}

QString freeName(const QDir& folder, const QDateTime& when)
{
    QString name = kPrefix + stampOf(when) + QStringLiteral(".db");
    for (int n = 2; folder.exists(name); ++n)
        name = kPrefix + stampOf(when) + QStringLiteral("_%1.db").arg(n);
    return name;
}

void makeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw UserError(QStringLiteral("the folder %1 cannot be created").arg(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Left by a copy that was cut short (the program was killed while writing it): the copy and the
// engine's journal files beside it.
void removePartials(QDir folder)
{
    for (const QString& name : folder.entryList({QStringLiteral(".*") + kPartialSuffix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

// An empty file that only its owner can read: the engine writes the copy into it.
void createOwnerOnly(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw UserError(QStringLiteral("%1 cannot be created: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    ::close(fd);
}

void checkCopy(const QString& path)
{
    const QString findings = copyFindings(path);
    if (!findings.isEmpty())
        throw UserError(QStringLiteral("the copy failed its check: %1").arg(findings));
}

// The copy's bytes and its new name must reach the disk before an older copy is thinned out.
void syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw UserError(QStringLiteral("%1 cannot be written to the disk: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
}

void thinOut(QDir folder, const QDateTime& now)
{
    const QStringList names = backupsIn(folder.path());
    const QStringList kept = keptBackups(names, now);
    for (const QString& name : names) {
        if (!kept.contains(name))
            folder.remove(name);
    }
}

} // namespace

QStringList backupsIn(const QString& folder)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList({kPrefix + QStringLiteral("*.db")}, QDir::Files)) {
        if (takenAt(name).isValid())
            names << name;
    }
    return inTakenOrder(names, QDateTime::currentDateTime());
}

QStringList keptBackups(const QStringList& names, const QDateTime& now)
{
    const QStringList newestFirst = inTakenOrder(names, now);
    // Days and weeks are the calendar's, so that the newest copy of a day or week stays the newest
    // of it as time goes on (a sliding window would throw each week's copy out for the next day's).
    const QDate today = now.date();
    const QDate thisMonday = today.addDays(1 - today.dayOfWeek());
    std::set<qint64> periods;
    QStringList kept;
    int newest = 0;
    for (const QString& name : newestFirst) {
        // Its real moment is unknown: it is kept, and takes no copy's place.
        if (takenAt(name) > now) {
            kept << name;
            continue;
        }
        const QDate day = takenAt(name).date();
        const qint64 weeksAgo = day.addDays(1 - day.dayOfWeek()).daysTo(thisMonday) / 7;
        const bool newestOfDay = day.daysTo(today) < kDaily && periods.insert(day.toJulianDay()).second;
        const bool newestOfWeek = weeksAgo >= 1 && weeksAgo <= kWeekly && periods.insert(-weeksAgo).second;
        if (newest++ < kNewest || newestOfDay || newestOfWeek)
            kept << name;
    }
    return kept;
}

bool datedAfter(const QString& name, const QDateTime& now)
{
    return takenAt(name) > now;
}

QStringList newlyFoundFutureBackups(const QString& folder, const QDateTime& now)
{
    QStringList found;
    for (const QString& name : backupsIn(folder)) {
        const QString path = QDir(folder).filePath(name);
        if (!datedAfter(name, now) || QFileInfo(path).lastModified() <= now)
            continue;
        // Its file time, written by the same wrong clock, is what marks it as not yet told of.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite) && file.setFileTime(now, QFileDevice::FileModificationTime))
            found << name;
    }
    if (!found.isEmpty())
        qCWarning(logBackup).noquote() << QStringLiteral("The backups folder %1 holds copies dated after the clock's now (%2): %3")
                                              .arg(folder, now.toString(Qt::ISODate), found.join(QStringLiteral(", ")));
    return found;
}

qint64 backupBytesWritten(const QString& folder)
{
    qint64 bytes = 0;
    const QDir dir(folder);
    for (const QFileInfo& partial : dir.entryInfoList({QStringLiteral(".*") + kPartialSuffix}, QDir::Files | QDir::Hidden))
        bytes += partial.size();
    return bytes;
}

QString backupDatabase(const Store& store, const QString& folder, const QDateTime& when)
{
    makeFolder(folder);
    const QDir dir(folder);
    removePartials(dir);
    const QString name = freeName(dir, when);
    const QString partial = dir.filePath(QLatin1Char('.') + name + kPartialSuffix);
    const QString path = dir.filePath(name);
    createOwnerOnly(partial);
    try {
        copyPages(store, partial);
        checkCopy(partial);
        syncToDisk(partial);
        if (!QFile::rename(partial, path))
            throw UserError(QStringLiteral("%1 cannot be renamed to %2").arg(partial, name));
        syncToDisk(folder);
    } catch (const UserError&) {
        removePartials(dir);
        throw;
    }
    thinOut(dir, when);
    qCInfo(logBackup).noquote() << QStringLiteral("The database was copied to") << path;
    return path;
}

} // namespace zelvor
