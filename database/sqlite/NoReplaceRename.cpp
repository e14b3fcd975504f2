#include "database/sqlite/NoReplaceRename.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace Kestrune {
namespace Database {

namespace {

// -1 with errno ENOSYS where the system has no such call: glibc before 2.28 has no wrapper,
// and older kernels no call.
int renameNoReplace(const char* from, const char* to)
{
#ifdef SYS_renameat2
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE));
#else
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

// The flag or the call is not there: the move is done another way. EEXIST, ENOENT, EACCES and
// the like are answers about the files, and stand.
bool flagRefused(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// The file system makes no hard links (FAT, some network shares).
bool linksRefused(int error)
{
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

bool linkThenUnlink(const char* from, const char* to, bool* noLinks)
{
    *noLinks = false;
    if (::link(from, to) != 0) {
        *noLinks = linksRefused(errno);
        return false;
    }
    if (::unlink(from) != 0) {
        // The file is in place all the same; the second name is only left over. It is said, as
        // the caller's clean-up of that name may not come.
        const int error = errno;
        qWarning().noquote() << QStringLiteral("The file moved to %1 kept its former name %2 as well: %3")
                                    .arg(QDir::toNativeSeparators(QFile::decodeName(to)),
                                         QDir::toNativeSeparators(QFile::decodeName(from)), qt_error_string(error));
    }
    return true;
}

// Takes the name with an empty file of its own, which the system makes only where no entry is,
// and moves the file onto it.
bool claimThenRename(const char* from, const char* to)
{
    const int descriptor = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    if (std::rename(from, to) == 0)
        return true;
    const int error = errno;
    ::unlink(to);
    errno = error;
    return false;
}

} // namespace

bool NoReplaceRename::move(const QString& from, const QString& to, Way way)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (way == Way::Any) {
        if (renameNoReplace(source.constData(), target.constData()) == 0)
            return true;
        if (!flagRefused(errno))
            return false;
    }
    bool noLinks = false;
    if (linkThenUnlink(source.constData(), target.constData(), &noLinks))
        return true;
    if (!noLinks)
        return false;
    return claimThenRename(source.constData(), target.constData());
}

} // namespace Database
} // namespace Kestrune
