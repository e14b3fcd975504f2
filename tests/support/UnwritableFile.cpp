/*
 * Takes the write permission from a path on construction, adds the immutable flag when run as
 * root, and puts both back on destruction. A step that fails leaves its reason in m_failure and
 * ends the constructor, while m_mode and m_immutable record what the destructor has to undo.
 */
#include "tests/support/UnwritableFile.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

UnwritableFile::UnwritableFile(const QString& path)
    : m_path(path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        m_failure = QStringLiteral("%1 cannot be read: %2").arg(path, qt_error_string(errno));
        return;
    }
    m_mode = status.st_mode & 07777;
    // A folder loses just its write bits (0755 becomes 0555), so it can still be entered; a file
    // becomes 0444 whatever it was.
    const mode_t readOnly = S_ISDIR(status.st_mode) ? (m_mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH))
                                                    : mode_t(S_IRUSR | S_IRGRP | S_IROTH);
    if (::chmod(QFile::encodeName(path).constData(), readOnly) != 0) {
        // Zero tells the destructor that there is no mode to restore.
        m_mode = 0;
        m_failure = QStringLiteral("%1 cannot be made read-only: %2").arg(path, qt_error_string(errno));
        return;
    }
    if (::geteuid() == 0 && !setImmutable(true)) {
        m_failure = QStringLiteral("running as root, which writes a read-only file, and %1 cannot be made immutable: %2")
                        .arg(path, qt_error_string(errno));
        return;
    }
    m_immutable = ::geteuid() == 0;
    if (S_ISDIR(status.st_mode))
        return;
    const int probe = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (probe >= 0) {
        ::close(probe);
        m_failure = QStringLiteral("%1 can still be written").arg(path);
    }
}

UnwritableFile::~UnwritableFile()
{
    // The flag has to go first, as the kernel refuses chmod on an immutable file.
    if (m_immutable)
        setImmutable(false);
    if (m_mode != 0)
        ::chmod(QFile::encodeName(m_path).constData(), m_mode);
}

bool UnwritableFile::setImmutable(bool immutable)
{
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // The other flags are written back as they were read.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // close() may change errno, which the constructor's message is built from.
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return done;
}
