#include "common/ReplacingFile.h"

#include "common/ChosenFile.h"
#include "common/FolderSync.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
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
// As many links as the system follows before it gives up (ELOOP).
constexpr int MaxLinks = 40;
// The in-use mark locks one byte far beyond any file, so that it never stands in the way of
// a lock of the file's own content.
constexpr off_t MarkOffset = off_t(1) << 62;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isFolder(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

struct flock markRange(short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = MarkOffset;
    range.l_len = 1;
    return range;
}

bool sameEntry(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Whether the path names the very file open at the descriptor.
bool names(const QString& path, int descriptor)
{
    struct stat named;
    struct stat opened;
    return ::lstat(QFile::encodeName(path).constData(), &named) == 0 && ::fstat(descriptor, &opened) == 0
           && sameEntry(named, opened);
}

// The file a link leads to, through any further links, where that file is not there yet;
// the path itself when it is no link. Empty with errno set when a link cannot be read.
QString lastOfLinks(const QString& path)
{
    QString current = path;
    for (int depth = 0; depth < MaxLinks; ++depth) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat status;
        if (::lstat(encoded.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        QByteArray text(PATH_MAX, '\0');
        const ssize_t length = ::readlink(encoded.constData(), text.data(), size_t(text.size()));
        if (length < 0)
            return {};
        text.truncate(int(length));
        const QString next = QFile::decodeName(text);
        current = next.startsWith(QLatin1Char('/')) ? next : QFileInfo(current).path() + QLatin1Char('/') + next;
    }
    errno = ELOOP;
    return {};
}

} // namespace

const char* const ReplacingFile::ExportMark = ".mixdesk-export-";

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

int ReplacingFile::createMarkedIn(const QString& directory, const QString& prefix, QString& path)
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        QString candidate;
        const int descriptor = createIn(directory, prefix, candidate);
        if (descriptor < 0)
            return -1;
        // A clean-up of another run holds a lock that keeps the mark off while it removes a
        // name; should the name be gone once the mark is set, this file was taken for a
        // leftover. A file system without such locks leaves the file unmarked.
        const bool marked = mark(descriptor);
        if ((marked || (errno != EAGAIN && errno != EACCES)) && names(candidate, descriptor)) {
            path = candidate;
            return descriptor;
        }
        ::close(descriptor);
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
    } else {
        // Not there yet: through a link, the file it leads to is made, as an open for writing
        // would make it, and the link stays.
        m_target = lastOfLinks(m_path);
        if (m_target.isEmpty()) {
            reason = systemError(errno);
            return false;
        }
        if (m_target.endsWith(QLatin1Char('/'))) {
            reason = systemError(EISDIR);
            return false;
        }
    }

    const QFileInfo target(m_target);
    const QString folder = target.absolutePath();
    const QString prefix =
        QLatin1Char('.') + target.fileName().left(KeptNameCharacters) + QLatin1String(ExportMark);
    m_descriptor = createMarkedIn(folder, prefix, m_newPath);
    if (m_descriptor < 0) {
        const int error = errno;
        m_newPath.clear();
        // A folder that is there but takes no file (/proc) answers as if it were not.
        reason = error == ENOENT && isFolder(folder) ? QStringLiteral("its folder takes no new files")
                                                     : systemError(error);
        return false;
    }
    removeLeftovers(folder);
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
    // A second descriptor of the same open file keeps the in-use mark until the rename; the
    // close of the first still reports what a network file system could not store.
    const int mark = ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0);
    const int descriptor = m_descriptor;
    m_descriptor = mark;
    if (::close(descriptor) != 0)
        return fail(errno);
    if (!rename(m_newPath, m_target))
        return fail(errno);
    m_newPath.clear();
    discard();
    // The file is written and in place whatever the flush answers: that is no failed export.
    if (!FolderSync::flushFolderOf(m_target))
        reason = FolderSync::notFlushedAfterWrite(errno);
    return true;
}

bool ReplacingFile::mark(int descriptor)
{
    struct flock range = markRange(F_RDLCK);
    return ::fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

bool ReplacingFile::inUse(const QString& path)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    // Whether a writer could lock the mark: any holder's shared lock stands in its way.
    struct flock range = markRange(F_WRLCK);
    const bool held = ::fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
    ::close(descriptor);
    return held;
}

void ReplacingFile::removeLeftovers(const QString& folder) const
{
    const QDir directory(folder);
    const QRegularExpression own(
        QStringLiteral("^\\..{1,%1}%2[A-Za-z0-9]{%3}$")
            .arg(KeptNameCharacters)
            .arg(QRegularExpression::escape(QLatin1String(ExportMark)))
            .arg(NameCharacters),
        QRegularExpression::DotMatchesEverythingOption);
    const QStringList entries =
        directory.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& entry : entries) {
        const QString path = directory.filePath(entry);
        if (own.match(entry).hasMatch() && path != m_newPath)
            removeLeftover(path, QStringLiteral("an export"));
    }
}

bool ReplacingFile::removeLeftover(const QString& path, const QString& leftBy)
{
    int error = 0;
    const bool removed = removeUnmarked(path, error);
    if (removed)
        qInfo().noquote() << "Removed" << path << "left by" << leftBy << "that was stopped before its end";
    else if (error != 0)
        qWarning().noquote() << "Unable to remove" << path << "left by" << leftBy << "that was stopped -"
                             << systemError(error);
    return removed;
}

bool ReplacingFile::removeUnmarked(const QString& path, int& error)
{
    error = 0;
    const QByteArray encoded = QFile::encodeName(path);
    // Nothing but a regular file is opened: a device or a pipe under such a name is nobody's
    // leftover, and opening it could have effects of its own.
    struct stat status;
    if (::lstat(encoded.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const int descriptor = ::open(encoded.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    // Only this user's regular file of one name, which no living run marks: the lock taken
    // here fails while any holds the mark, and keeps a new mark off until the name is gone. A
    // file with a second name, or another user's, is nobody's leftover to remove.
    struct flock range = markRange(F_WRLCK);
    bool removed = false;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1
        && status.st_uid == ::geteuid() && ::fcntl(descriptor, F_OFD_SETLK, &range) == 0 && names(path, descriptor)) {
        removed = ::unlink(encoded.constData()) == 0;
        if (!removed)
            error = errno;
    }
    ::close(descriptor);
    return removed;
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
