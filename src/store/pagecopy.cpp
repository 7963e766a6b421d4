#include "store/pagecopy.h"

#include "store/dberror.h"
#include "store/store.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sched.h>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zelvor {

namespace {

constexpr size_t kBytesPerShare = 64 << 20;

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

DbError engineError(sqlite3* db, int code, const QString& what)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    return DbError(QString::number(code & 0xff), message, what);
}

sqlite3* engineHandle(const Store& store)
{
    const QVariant handle = store.database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.isValid())
        throw UserError(QStringLiteral("%1 is not open as an SQLite file").arg(store.path()));
    return *static_cast<sqlite3* const*>(handle.constData());
}

Connection openFile(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection connection(db, &sqlite3_close);
    if (code != SQLITE_OK)
        throw engineError(db, code, QStringLiteral("open ") + path);
    return connection;
}

// The finished copy, which nothing writes: read without locks or journal files.
Connection openCopy(const QString& path)
{
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1");
    return openFile(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void run(sqlite3* db, const char* sql)
{
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        throw engineError(db, code, QString::fromUtf8(sql));
}

// Every row of a one-column statement, as text.
QStringList column(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    if (code != SQLITE_OK)
        throw engineError(db, code, sql);
    QStringList rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    if (step != SQLITE_DONE)
        throw engineError(db, step, sql);
    return rows;
}

QString quoted(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Checks the tables on a few connections at once: each takes the next table not yet taken.
QStringList tableFindings(const QString& path, const QStringList& tables)
{
    std::atomic<qsizetype> next = 0;
    std::mutex guard;
    QStringList found;
    const auto work = [&] {
        try {
            const Connection copy = openCopy(path);
            for (qsizetype i = next++; i < tables.size(); i = next++) {
                const QStringList lines = column(copy.get(), QStringLiteral("PRAGMA quick_check(%1)").arg(quoted(tables[i])));
                if (lines != QStringList{QStringLiteral("ok")}) {
                    const std::lock_guard locked(guard);
                    found << lines;
                }
            }
        } catch (const UserError& error) {
            const std::lock_guard locked(guard);
            found << error.text();
        }
    };
    std::vector<std::thread> workers;
    const qsizetype count = std::clamp<qsizetype>(QThread::idealThreadCount(), 1, tables.size());
    for (qsizetype n = 0; n < count; ++n)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    return found;
}

quint32 bigEndian(const QByteArray& bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return quint32(quint8(bytes.at(at + i))); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// The check of single tables leaves out the pages no table uses: each free page must lie in the
// file, be listed once, not be a table's or an index's first page, and the count in the header
// must be the pages listed.
QStringList freeListFindings(const QString& path, const QStringList& rootPages)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("the copy cannot be read: ") + file.errorString()};
    const QByteArray header = file.read(100);
    if (header.size() < 100)
        return {QStringLiteral("the copy has no header")};
    const quint32 sizeField = quint32(quint8(header.at(16))) << 8 | quint8(header.at(17));
    const qint64 pageSize = sizeField == 1 ? 65536 : sizeField;
    if (pageSize < 512)
        return {QStringLiteral("the copy's page size %1 is not valid").arg(pageSize)};
    const qint64 pages = file.size() / pageSize;
    std::vector<bool> used(size_t(pages) + 1, false);
    used[1] = true;
    for (const QString& root : rootPages) {
        if (const qint64 page = root.toLongLong(); page >= 1 && page <= pages)
            used[size_t(page)] = true;
    }
    const qint64 expected = bigEndian(header, 36);
    qint64 listed = 0;
    const auto take = [&](qint64 page) {
        if (page < 2 || page > pages || used[size_t(page)])
            return false;
        used[size_t(page)] = true;
        return ++listed <= expected;
    };
    for (qint64 trunk = bigEndian(header, 32); trunk != 0;) {
        if (!take(trunk) || !file.seek((trunk - 1) * pageSize))
            return {QStringLiteral("the free page %1 is out of place").arg(trunk)};
        const QByteArray page = file.read(pageSize);
        const qint64 leaves = page.size() == pageSize ? bigEndian(page, 4) : -1;
        if (leaves < 0 || leaves > pageSize / 4 - 2)
            return {QStringLiteral("the free page %1 lists %2 pages").arg(trunk).arg(leaves)};
        for (qint64 n = 0; n < leaves; ++n) {
            if (const qint64 leaf = bigEndian(page, 8 + 4 * n); !take(leaf))
                return {QStringLiteral("the free page %1 is out of place").arg(leaf)};
        }
        trunk = bigEndian(page, 0);
    }
    if (listed != expected)
        return {QStringLiteral("%1 free pages are listed where the header counts %2").arg(listed).arg(expected)};
    return {};
}

// Folds the journal into the file, as the last connection to close it would, so that the file
// can be copied as it lies; left as it is when another connection is reading or writing.
void foldJournal(const QString& database)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A file open while it lives.
struct OpenFile {
    OpenFile(const QString& path, int flags) : fd(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC)) {}
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

UserError fileError(const QString& path, const char* what)
{
    return UserError(QStringLiteral("%1 cannot be %2: %3").arg(path, QLatin1String(what), QString::fromLocal8Bit(strerror(errno))));
}

// One share of the file copied by the system, or through the program's buffer where the system
// cannot copy between the two files (across file systems): the bytes copied, 0 at the end, -1 on
// a failure (errno says which).
ssize_t copyShare(int in, int out, QByteArray& buffer)
{
    if (buffer.isEmpty()) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, kBytesPerShare, 0);
        if (copied >= 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
            return copied;
        buffer.resize(1 << 20);
    }
    const ssize_t read = ::read(in, buffer.data(), size_t(buffer.size()));
    for (ssize_t done = 0; done < read;) {
        const ssize_t wrote = ::write(out, buffer.constData() + done, size_t(read - done));
        if (wrote < 0)
            return -1;
        done += wrote;
    }
    return read;
}

// The file's bytes copied as they lie, the disk starting to write each share as soon as it is
// copied, so that the copy is on the disk soon after its last byte is copied.
void copyFileHere(const QString& from, const QString& to)
{
    const OpenFile in(from, O_RDONLY);
    if (in.fd < 0)
        throw fileError(from, "read");
    const OpenFile out(to, O_WRONLY | O_TRUNC);
    if (out.fd < 0)
        throw fileError(to, "written");
    QByteArray buffer;
    for (ssize_t copied = 0; (copied = copyShare(in.fd, out.fd, buffer)) != 0;) {
        if (copied < 0)
            throw fileError(to, "written");
        ::sync_file_range(out.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
}

// The same, on a thread with a table of open files of its own. The engine's locks on the file
// belong to the table that holds its descriptors (the process's), and closing any descriptor of
// the file in that table drops them all: another program could then take itself for the file's
// only user and remove its journal under the running program.
void copyFile(const QString& from, const QString& to)
{
    std::exception_ptr failure;
    std::thread copier([&] {
        try {
            if (::unshare(CLONE_FILES) != 0)
                throw fileError(from, "copied apart from the program's open files");
            copyFileHere(from, to);
        } catch (const UserError&) {
            failure = std::current_exception();
        }
    });
    copier.join();
    if (failure)
        std::rethrow_exception(failure);
}

// The pages read through the engine, the journal's included, while another connection keeps the
// journal from being folded into the file.
void copyThroughEngine(sqlite3* source, const QString& from, const QString& to)
{
    const Connection copy = openFile(to, SQLITE_OPEN_READWRITE);
    // The copy is written under a name of its own and made durable by the caller: the engine
    // need not keep a journal of it or wait for the disk on every step.
    run(copy.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF");
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source, "main");
    if (!backup)
        throw engineError(copy.get(), sqlite3_errcode(copy.get()), QStringLiteral("copy of ") + from);
    // In one step, within the read already begun: one moment of the database.
    const int step = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE || finished != SQLITE_OK)
        throw engineError(copy.get(), step != SQLITE_DONE ? step : finished, QStringLiteral("copy of ") + from);
}

} // namespace

void copyPages(const Store& store, const QString& path)
{
    sqlite3* source = engineHandle(store);
    foldJournal(store.path());
    // While this read lasts, the engine writes nothing into the file: new rows go to the journal,
    // and none of it is folded into the file while a reader reads the file alone. An empty
    // journal once the read has begun shows that the file alone is this moment of the database.
    run(source, "SAVEPOINT pagecopy; SELECT count(*) FROM sqlite_schema");
    try {
        const QFileInfo journal(store.path() + QStringLiteral("-wal"));
        if (!journal.exists() || journal.size() == 0)
            copyFile(store.path(), path);
        else
            copyThroughEngine(source, store.path(), path);
    } catch (const UserError&) {
        sqlite3_exec(source, "ROLLBACK TO pagecopy; RELEASE pagecopy", nullptr, nullptr, nullptr);
        throw;
    }
    run(source, "RELEASE pagecopy");
}

QString copyFindings(const QString& path)
{
    QStringList tables;
    QStringList roots;
    try {
        const Connection copy = openCopy(path);
        tables = column(copy.get(), QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
        roots = column(copy.get(), QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE rootpage > 0"));
    } catch (const DbError& error) {
        return error.message();
    }
    QStringList found = tableFindings(path, tables << QStringLiteral("sqlite_schema"));
    found << freeListFindings(path, roots);
    return found.join(QStringLiteral("; "));
}

} // namespace zelvor
