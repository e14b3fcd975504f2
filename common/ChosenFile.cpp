/*
 * Turns a path into bytes only after checking that it leads to a regular file within the caller's
 * size bound. Reading goes through openRegular, which opens first and then checks the descriptor,
 * while refusal checks the path alone, so its answer can be outdated by the time of an open. Both
 * rely on refusalOf, where an empty string means accepted. Failures hand back a readable reason,
 * and no state is kept between calls.
 */
#include "common/ChosenFile.h"

#include "common/StopRequest.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kestrune::Common {

namespace {

constexpr qint64 BlockSize = 1024 * 1024;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString refusalOf(const struct stat& status, qint64 maxBytes)
{
    if (!S_ISREG(status.st_mode))
        return ChosenFile::notRegular();
    if (status.st_size > maxBytes)
        return QStringLiteral("it is %1 bytes long, more than the %2 bytes such a file can have")
            .arg(qint64(status.st_size))
            .arg(maxBytes);
    return QString();
}

} // namespace

QString ChosenFile::refusal(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty())
        return QStringLiteral("no file was named");
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return systemError(errno);
    return refusalOf(status, maxBytes);
}

int ChosenFile::openRegular(const QString& path, qint64 maxBytes, QString& reason)
{
    if (path.isEmpty()) {
        reason = QStringLiteral("no file was named");
        return -1;
    }
    // Opening a FIFO for reading would wait for a writer; without blocking it opens at once
    // and is then refused for what it is. On a regular file the flag changes nothing.
    int descriptor = -1;
    do
        descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        reason = systemError(errno);
        return -1;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        // Taken before the close, which may overwrite errno.
        reason = systemError(errno);
        ::close(descriptor);
        return -1;
    }
    // Also clears whatever the caller had in reason, so an accepted file leaves it empty.
    reason = refusalOf(status, maxBytes);
    if (!reason.isEmpty()) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

QString ChosenFile::notRegular()
{
    return QStringLiteral("it is not a regular file");
}

bool ChosenFile::read(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& reason)
{
    bytes.clear();
    const int descriptor = openRegular(path, maxBytes, reason);
    if (descriptor < 0)
        return false;
    // Closes the descriptor on each of the returns below.
    struct Closer
    {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } closer{descriptor};

    struct stat status;
    // Only spares reallocations: the loop sizes the buffer itself, so a failed fstat is simply
    // passed over.
    if (::fstat(descriptor, &status) == 0)
        bytes.reserve(int(std::min<qint64>(status.st_size, maxBytes)));
    // One byte past the bound tells a file that grew while it was read.
    qint64 total = 0;
    while (total <= maxBytes) {
        if (StopRequest::isRaised()) {
            reason = QStringLiteral("the program is stopping");
            bytes.clear();
            return false;
        }
        // With maxBytes 10 the first request is for 11 bytes: 11 received end the loop as too
        // long, while 10 leave a request for 1, which gets 0 at the end of the file.
        const qint64 wanted = std::min(BlockSize, maxBytes + 1 - total);
        bytes.resize(int(total + wanted));
        const ssize_t got = ::read(descriptor, bytes.data() + total, size_t(wanted));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = systemError(errno);
            bytes.clear();
            return false;
        }
        if (got == 0)
            break;
        total += got;
    }
    // Cuts the unread tail: in that example a 10-byte file leaves the loop with the buffer sized
    // to 11.
    bytes.resize(int(std::min(total, maxBytes + 1)));
    if (total > maxBytes) {
        reason = QStringLiteral("it grew past the %1 bytes such a file can have while it was read").arg(maxBytes);
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace Kestrune::Common
