/*
 * Imposes real operating-system limits for the lifetime of a guard object, so that code under test
 * meets genuine write and permission errors. Both guards change the state of the whole process,
 * and a limit that cannot be set ends the program through qFatal.
 */
#include "support/faults.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <csignal>
#include <unistd.h>

namespace zelvor::test {

namespace {

constexpr uid_t kNobody = 65534;

void handOver(const QString& folder, uid_t user)
{
    [[maybe_unused]] int ignored = ::chown(QFile::encodeName(folder).constData(), user, user);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ignored = ::lchown(QFile::encodeName(it.next()).constData(), user, user);
}

} // namespace

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    rlimit limit = m_before;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    limit.rlim_cur = rlim_t(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_before);
}

OrdinaryUser::OrdinaryUser(const QString& folder)
{
    if (::geteuid() != 0)
        return;
    handOver(folder, kNobody);
    // The group must change first: once the effective user is no longer root, the process may not
    // switch its group.
    if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)
        qFatal("cannot run as an ordinary user");
    m_switched = true;
}

OrdinaryUser::~OrdinaryUser()
{
    if (!m_switched)
        return;
    // The order is reversed here, since regaining root is what permits the group change.
    if (::seteuid(0) != 0 || ::setegid(0) != 0)
        qFatal("cannot return to the tests' user");
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

} // namespace zelvor::test
