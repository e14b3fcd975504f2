#include "common/FileHold.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kestrune::Common {

namespace {

// The held byte, and the first of the bytes that name the holder's process (one past the held
// byte, plus the process id): far beyond any byte SQLite reads, writes or locks, and within
// what every file system takes for a lock's range.
constexpr off_t kHeldByte = off_t(1) << 62;
constexpr off_t kFirstNameByte = kHeldByte + 1;
// Process ids stay below 2^22 on Linux.
constexpr off_t kNameBytes = off_t(1) << 22;

// Opened to be locked, for writing where the user may, so that the lock may be a write lock;
// nothing is written. A FIFO put at the path never blocks the open.
int openToLock(const QString& path, bool* writable)
{
    const QByteArray name = QFile::encodeName(path);
    int descriptor = -1;
    do
        descriptor = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    *writable = descriptor >= 0;
    if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR || errno == ETXTBSY)) {
        do
            descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        while (descriptor < 0 && errno == EINTR);
    }
    return descriptor;
}

// Opened only to ask about the locks on the file.
int openToAsk(const QString& path)
{
    int descriptor = -1;
    do
        descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

struct flock rangeOf(short type, off_t start, off_t length)
{
    struct flock range;
    std::memset(&range, 0, sizeof range);
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = start;
    range.l_len = length;
    return range;
}

// Locks (or unlocks) the range for the open file description, without waiting.
bool lockRange(int descriptor, short type, off_t start, off_t length)
{
    struct flock range = rangeOf(type, start, length);
    int result = -1;
    do
        result = ::fcntl(descriptor, F_OFD_SETLK, &range);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// The first lock of another open that keeps a write lock of the range out; l_type F_UNLCK
// when there is none or it cannot be asked.
struct flock conflictIn(int descriptor, off_t start, off_t length)
{
    struct flock range = rangeOf(F_WRLCK, start, length);
    if (::fcntl(descriptor, F_OFD_GETLK, &range) != 0)
        range.l_type = F_UNLCK;
    return range;
}

bool sameFile(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Whether a descriptor of this process other than the one given leads to its file. True
// when it cannot be told, so that nothing is closed on a guess.
bool otherDescriptorLeadsTo(int descriptor)
{
    struct stat held;
    if (::fstat(descriptor, &held) != 0)
        return false;
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return true;
    bool found = false;
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || number == descriptor || number == ::dirfd(folder))
            continue;
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%ld", number);
        struct stat other;
        if (::stat(link, &other) == 0 && sameFile(other, held)) {
            found = true;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

} // namespace

FileHold::~FileHold()
{
    // Made and let go of with the whole program (or a test): whatever the process still has
    // open of these files is closing too.
    release();
    for (int descriptor : m_letGo)
        ::close(descriptor);
    m_letGo.clear();
}

FileHold::Outcome FileHold::take(const QString& path)
{
    m_failure.clear();
    closeLetGo();
    bool writable = false;
    const int descriptor = openToLock(path, &writable);
    if (descriptor < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Outcome::Missing;
        m_failure = qt_error_string(errno);
        return Outcome::Failed;
    }
    struct stat opened;
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        m_failure = QStringLiteral("it is no regular file");
        ::close(descriptor);
        return Outcome::Failed;
    }
    struct stat current;
    if (m_descriptor >= 0 && ::fstat(m_descriptor, &current) == 0 && sameFile(current, opened)) {
        // The descriptor just opened leads to the file held: closing it would drop the
        // process's record locks on it.
        m_letGo.push_back(descriptor);
        closeLetGo();
        return Outcome::Held;
    }
    const short type = writable ? F_WRLCK : F_RDLCK;
    if (!lockRange(descriptor, type, kHeldByte, 1)) {
        const int error = errno;
        m_letGo.push_back(descriptor);
        closeLetGo();
        if (error == EAGAIN || error == EACCES)
            return Outcome::HeldElsewhere;
        m_failure = qt_error_string(error);
        return Outcome::Failed;
    }
    // The holder's name; without it the hold holds all the same.
    lockRange(descriptor, type, kFirstNameByte + off_t(::getpid()), 1);
    release();
    m_descriptor = descriptor;
    return Outcome::Held;
}

void FileHold::release()
{
    if (m_descriptor < 0)
        return;
    lockRange(m_descriptor, F_UNLCK, kHeldByte, 0);
    m_letGo.push_back(m_descriptor);
    m_descriptor = -1;
    closeLetGo();
}

bool FileHold::holdsFileAt(const QString& path) const
{
    struct stat held;
    struct stat atPath;
    return m_descriptor >= 0 && ::fstat(m_descriptor, &held) == 0
           && ::stat(QFile::encodeName(path).constData(), &atPath) == 0 && sameFile(held, atPath);
}

void FileHold::closeLetGo()
{
    for (auto it = m_letGo.begin(); it != m_letGo.end();) {
        if (otherDescriptorLeadsTo(*it)) {
            ++it;
            continue;
        }
        ::close(*it);
        it = m_letGo.erase(it);
    }
}

bool FileHold::heldElsewhere(const QString& path)
{
    // Only a regular file is opened: the open of a device may do something of its own.
    struct stat entry;
    if (::stat(QFile::encodeName(path).constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
        return false;
    const int descriptor = openToAsk(path);
    if (descriptor < 0)
        return false;
    struct stat opened;
    bool held = false;
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode))
        held = conflictIn(descriptor, kHeldByte, 1).l_type != F_UNLCK;
    // The caller asks of a file that is not this program's working file: nothing else of the
    // process holds record locks on it.
    ::close(descriptor);
    return held;
}

qint64 FileHold::holderOf(const QString& path)
{
    struct stat entry;
    if (::stat(QFile::encodeName(path).constData(), &entry) != 0 || !S_ISREG(entry.st_mode))
        return 0;
    const int descriptor = openToAsk(path);
    if (descriptor < 0)
        return 0;
    qint64 holder = 0;
    const struct flock named = conflictIn(descriptor, kFirstNameByte, kNameBytes);
    if (named.l_type != F_UNLCK && named.l_start >= kFirstNameByte && named.l_start < kFirstNameByte + kNameBytes) {
        holder = qint64(named.l_start - kFirstNameByte);
    } else {
        // Another program's record lock over the held byte (a whole-file lock) names its
        // process; a lock of an open file description or of another host names none.
        const struct flock other = conflictIn(descriptor, kHeldByte, 1);
        if (other.l_type != F_UNLCK && other.l_pid > 0)
            holder = other.l_pid;
    }
    // As in heldElsewhere: the caller asks of a file that is another program's, on which
    // nothing of the process holds record locks.
    ::close(descriptor);
    return holder;
}

} // namespace Kestrune::Common
