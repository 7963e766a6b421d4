#pragma once

#include <QString>
#include <sys/resource.h>

namespace zelvor::test {

// No file of this process may grow beyond bytes while it lives: the disk is full for every write
// past that size, as the engine sees it (a short write, or EFBIG instead of the signal).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
};

// Runs the process as an ordinary user while it lives, so that file permissions bind as they do
// for a shop's clerk even when the tests run as root; the folder's files are handed to that user.
class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString& folder);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_switched = false;
};

// The file's bytes, to show that something was left exactly as it was.
QByteArray fileBytes(const QString& path);

} // namespace zelvor::test
