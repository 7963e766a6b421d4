/*
 * Judges whether the newest backup still matches the database, and makes a new one without
 * freezing the window. The copy runs on a worker thread while a local event loop waits and a timer
 * polls its size for a progress dialog. Copies dated in the future never count as the newest;
 * after a successful backup the user is told of those newly found.
 */
#include "shell/backups.h"

#include "screens/common/messages.h"
#include "store/backup.h"
#include "core/errors.h"
#include "store/store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <exception>
#include <optional>

namespace zelvor {

namespace {

// A copy done within 400 ms shows no dialog; a longer one gets it at the first 100 ms poll from
// then on.
constexpr int kMomentMs = 400;
constexpr int kPollMs = 100;

// The newest copy whose date can be trusted: one dated in the future holds something older.
std::optional<QFileInfo> newestBackup(const QString& folder)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Relies on backupsIn listing the newest first, as the first name not dated after now wins.
    for (const QString& name : backupsIn(folder)) {
        if (!datedAfter(name, now))
            return QFileInfo(QDir(folder).filePath(name));
    }
    return std::nullopt;
}

void tellOfFutureBackups(const QString& folder, const QDateTime& now, Messages& messages)
{
    const QStringList future = newlyFoundFutureBackups(folder, now);
    if (future.isEmpty())
        return;
    messages.show(QStringLiteral("The backups folder %1 holds copies dated after today, %2: the computer's clock "
                                 "was ahead when they were made. They are kept, and the newest copies are kept "
                                 "beside them; delete them yourself once they are no longer needed.")
                      .arg(folder, future.join(QStringLiteral(", "))));
}

// The database's bytes as the copy will roughly hold them.
qint64 databaseBytes(const QString& database)
{
    // In SQLite's WAL mode recent commits may still lie in the "-wal" file, so its size is added;
    // a missing file counts as 0. The floor of 1 keeps the percentage from dividing by zero.
    return std::max<qint64>(1, QFileInfo(database).size() + QFileInfo(database + QStringLiteral("-wal")).size());
}

} // namespace

bool backupIsCurrent(const QString& database, const QString& folder)
{
    const std::optional<QFileInfo> copy = newestBackup(folder);
    if (!copy)
        return false;
    const QFileInfo journal(database + QStringLiteral("-wal"));
    // A journal with content may hold commits that the database file's own time does not show, so
    // the copy is then not taken as current. Equal file times do count as current.
    const bool journalEmpty = !journal.exists() || journal.size() == 0;
    return journalEmpty && QFileInfo(database).lastModified() <= copy->lastModified();
}

void markBackupCurrent(const QString& folder)
{
    if (const std::optional<QFileInfo> copy = newestBackup(folder)) {
        QFile file(copy->filePath());
        // ReadWrite opens the copy without truncating it, and setFileTime needs an open file. The
        // new time makes backupIsCurrent's comparison hold for a database file last written before
        // now.
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    }
}

qint64 changesMade(const Store& store)
{
    // SQLite counts rows changed through this connection since it was opened, so only figures from
    // the same store can be compared.
    return store.scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
}

QString backUpShowingProgress(const QString& database, const QString& folder, const QString& label, Messages& messages)
{
    QString copy;
    std::exception_ptr failure;
    const QDateTime when = QDateTime::currentDateTime();
    // A connection belongs to the thread that opened it: the worker opens its own.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // An exception cannot cross from one thread to another by itself: it is kept here and
        // rethrown once the worker has ended.
        try {
            const Store store(database, Store::Access::ReadOnly);
            copy = backupDatabase(store, folder, when);
        } catch (const UserError&) {
            failure = std::current_exception();
        }
    }));
    QEventLoop wait;
    // Connected before the start, and queued to this thread, so even a worker that ends at once
    // still stops the loop below.
    QObject::connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit);
    std::unique_ptr<QProgressDialog> progress;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (!progress && elapsed.elapsed() >= kMomentMs) {
            progress = std::make_unique<QProgressDialog>(label, QString(), 0, 100);
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            progress->show();
        }
        // Held at 99 because QProgressDialog resets itself on reaching its maximum. With 120 MB to
        // copy, 30 MB written shows 25, and 130 MB would give 108 but shows 99.
        if (progress)
            progress->setValue(int(std::min<qint64>(99, 100 * backupBytesWritten(folder) / databaseBytes(database))));
    });
    poll.start(kPollMs);
    worker->start();
    // Timers and painting go on, while clicks and keys are held back from the screens until the
    // copy ends.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted shortly before the thread is really over; joining it makes it right to
    // read copy and failure and to destroy the worker.
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
    tellOfFutureBackups(folder, when, messages);
    return copy;
}

} // namespace zelvor
