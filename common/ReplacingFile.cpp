#include "common/ReplacingFile.h"

#include "common/ChosenFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kestrune::Common {

namespace {

constexpr int NameAttempts = 100;
// Enough of the chosen file's name to tell what a new file left by a crash was for, well
// within the longest name a folder takes.
constexpr int KeptNameCharacters = 40;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isFolder(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

const unsigned ReplacingFile::CreationMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

QString ReplacingFile::randomName(const QString& prefix)
{
    static const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = prefix;
    for (int i = 0; i < NameCharacters; ++i)
        name += QLatin1Char(characters[QRandomGenerator::global()->bounded(int(sizeof(characters) - 1))]);
    return name;
}

int ReplacingFile::createIn(const QString& directory, const QString& prefix, QString& path)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString candidate = QDir(directory).filePath(randomName(prefix));
        const int descriptor = ::open(QFile::encodeName(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                                      mode_t(CreationMode));
        if (descriptor >= 0) {
            path = candidate;
            return descriptor;
        }
        if (errno != EEXIST && errno != EINTR)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

bool ReplacingFile::rename(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

ReplacingFile::ReplacingFile(const QString& path)
    : m_path(path)
{
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::open(QString& reason)
{
    discard();
    if (m_path.isEmpty()) {
        reason = QStringLiteral("no file was named");
        return false;
    }
    const QByteArray encoded = QFile::encodeName(m_path);
    struct stat status;
    m_mode = -1;
    m_owner = m_group = -1;
    m_target = m_path;
    if (::stat(encoded.constData(), &status) == 0) {
        // A FIFO would hold the thread until some program read from it, and a device or a
        // folder cannot hold what the program writes: none is opened, and each is refused in
        // the words a read of it gets.
        if (!S_ISREG(status.st_mode)) {
            reason = ChosenFile::notRegular();
            return false;
        }
        // Only a file this process may write is replaced, as only such a file could be
        // written over; opened without truncation, and without blocking should it have
        // become a FIFO meanwhile, it stays as it is.
        int descriptor = -1;
        do
            descriptor = ::open(encoded.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        while (descriptor < 0 && errno == EINTR);
        if (descriptor < 0) {
            reason = errno == ENXIO ? ChosenFile::notRegular() : systemError(errno);
            return false;
        }
        const bool regular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
        ::close(descriptor);
        if (!regular) {
            reason = ChosenFile::notRegular();
            return false;
        }
        m_mode = int(status.st_mode & 0777);
        m_owner = qint64(status.st_uid);
        m_group = qint64(status.st_gid);
        if (char* resolved = ::realpath(encoded.constData(), nullptr)) {
            m_target = QFile::decodeName(resolved);
            std::free(resolved);
        }
    } else if (errno != ENOENT) {
        reason = systemError(errno);
        return false;
    }

    const QFileInfo target(m_target);
    const QString folder = target.absolutePath();
    m_descriptor = createIn(folder, QLatin1Char('.') + target.fileName().left(KeptNameCharacters) + QLatin1Char('-'),
                            m_newPath);
    if (m_descriptor < 0) {
        const int error = errno;
        m_newPath.clear();
        // A folder that is there but takes no file (/proc) answers as if it were not.
        reason = error == ENOENT && isFolder(folder) ? QStringLiteral("its folder takes no new files")
                                                     : systemError(error);
        return false;
    }
    return true;
}

bool ReplacingFile::commit(const QByteArray& bytes, QString& reason)
{
    if (m_descriptor < 0) {
        reason = QStringLiteral("the file is not open");
        return false;
    }
    const auto fail = [&](int error) {
        reason = systemError(error);
        discard();
        return false;
    };
    for (qint64 written = 0; written < bytes.size();) {
        const ssize_t count = ::write(m_descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        written += count;
    }
    // Owner and group go over where this process may give them (only root may give a file
    // away); the permissions after them, as a change of owner may clear some. What does not
    // go over stays as for a new file the user makes: no reason to fail the export.
    if (m_mode >= 0) {
        const bool owned = ::fchown(m_descriptor, uid_t(m_owner), gid_t(m_group)) == 0
            || ::fchown(m_descriptor, uid_t(-1), gid_t(m_group)) == 0;
        const bool permitted = ::fchmod(m_descriptor, mode_t(m_mode)) == 0;
        Q_UNUSED(owned)
        Q_UNUSED(permitted)
    }
    if (::fsync(m_descriptor) != 0)
        return fail(errno);
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0)
        return fail(errno);
    if (!rename(m_newPath, m_target))
        return fail(errno);
    m_newPath.clear();
    return true;
}

void ReplacingFile::discard()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_newPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_newPath).constData());
        m_newPath.clear();
    }
}

} // namespace Kestrune::Common
