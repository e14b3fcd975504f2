#include "common/FileHold.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Kestrune::Common {

namespace {

// Opened only to be locked: reading is enough for the lock, and a FIFO put at the path
// never blocks the open.
int openToLock(const QString& path)
{
    int descriptor = -1;
    do
        descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool sameFile(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool lockWithoutWait(int descriptor, int kind)
{
    int result = -1;
    do
        result = ::flock(descriptor, kind | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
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
    const int descriptor = openToLock(path);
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
    if (!lockWithoutWait(descriptor, LOCK_EX)) {
        const int error = errno;
        m_letGo.push_back(descriptor);
        closeLetGo();
        if (error == EWOULDBLOCK)
            return Outcome::HeldElsewhere;
        m_failure = qt_error_string(error);
        return Outcome::Failed;
    }
    release();
    m_descriptor = descriptor;
    return Outcome::Held;
}

void FileHold::release()
{
    if (m_descriptor < 0)
        return;
    ::flock(m_descriptor, LOCK_UN);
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
    const int descriptor = openToLock(path);
    if (descriptor < 0)
        return false;
    struct stat opened;
    bool held = false;
    if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode)) {
        held = !lockWithoutWait(descriptor, LOCK_SH) && errno == EWOULDBLOCK;
        if (!held)
            ::flock(descriptor, LOCK_UN);
    }
    // The caller asks of a file that is not this program's working file: nothing else of the
    // process holds record locks on it.
    ::close(descriptor);
    return held;
}

qint64 FileHold::holderOf(const QString& path)
{
    struct stat file;
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the
    // number. The device is in hexadecimal.
    const QString wanted = QStringLiteral("%1:%2:%3")
                               .arg(major(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(minor(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(quint64(file.st_ino));
    // The file tells no size: it is read to its end.
    const QList<QByteArray> lines = locks.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        if (fields.value(1) == QLatin1String("->"))
            continue;
        // A shared lock keeps a hold out as well as an exclusive one.
        if (fields.value(1) == QLatin1String("FLOCK") && fields.value(5) == wanted)
            return fields.value(4).toLongLong();
    }
    return 0;
}

} // namespace Kestrune::Common
