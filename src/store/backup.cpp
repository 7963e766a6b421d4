#include "store/backup.h"

#include "log/log.h"

#include "store/errors.h"
#include "store/store.h"

#include <QDir>
#include <QFile>

namespace zelvor {

namespace {

const QString kPrefix = QStringLiteral("zelvor-");

void keepNewest(QDir folder, int keep)
{
    // The names sort by the moment they were taken.
    const QStringList copies = folder.entryList({kPrefix + QStringLiteral("*.db")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (int i = keep; i < copies.size(); ++i)
        folder.remove(copies.at(i));
}

QString freeName(const QDir& folder, const QDateTime& when)
{
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = kPrefix + stamp + QStringLiteral(".db");
    for (int n = 2; folder.exists(name); ++n)
        name = kPrefix + stamp + QStringLiteral("_%1.db").arg(n);
    return folder.filePath(name);
}

} // namespace

QString backupDatabase(const Store& store, const QString& folder, const QDateTime& when, int keep)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw UserError(QStringLiteral("The backup folder %1 cannot be created.").arg(folder));
    const QString path = freeName(dir, when);
    store.exec(QStringLiteral("VACUUM INTO ?"), {path});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    keepNewest(dir, keep);
    qCInfo(logBackup).noquote() << QStringLiteral("The database was copied to") << path;
    return path;
}

} // namespace zelvor
