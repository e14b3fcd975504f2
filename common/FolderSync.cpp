/*
 * Flushes a folder by opening it as a descriptor and calling fsync on it, with the outcome in the
 * return value and errno. An optional observer, shared by all threads behind one mutex, is called
 * before the folder is opened.
 */
#include "common/FolderSync.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Kestrune::Common {

namespace {

QMutex gObserverMutex;
FolderSync::Observer gObserver;

} // namespace

bool FolderSync::flush(const QString& folder)
{
    {
        // The mutex is held while the observer runs and is not recursive, so an observer must not
        // call flush or setObserver.
        QMutexLocker lock(&gObserverMutex);
        if (gObserver)
            gObserver(folder);
    }
    int descriptor = -1;
    do
        descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        return false;
    int result = ::fsync(descriptor);
    // Some file systems take no flush of a folder: what they hold is as stored as it gets.
    if (result != 0 && (errno == EINVAL || errno == ENOTSUP))
        result = 0;
    // close may overwrite errno, so the value is carried across it for the caller. It means
    // something only when false is returned: a folder that takes no flush gives true and leaves
    // its EINVAL or ENOTSUP behind.
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return result == 0;
}

bool FolderSync::flushFolderOf(const QString& path)
{
    return flush(QFileInfo(path).absolutePath());
}

QString FolderSync::notFlushedAfterWrite(int error)
{
    return QStringLiteral("the file was written; only the flush of its folder failed: %1")
        .arg(QString::fromLocal8Bit(std::strerror(error)));
}

void FolderSync::setObserver(Observer observer)
{
    QMutexLocker lock(&gObserverMutex);
    gObserver = std::move(observer);
}

} // namespace Kestrune::Common
