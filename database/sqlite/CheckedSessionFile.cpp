#include "database/sqlite/CheckedSessionFile.h"

#include "common/ChosenFile.h"
#include "database/sqlite/ReadOnlySessionFile.h"
#include "database/sqlite/SqLiteDatabase.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <time.h>

namespace Kestrune {
namespace Database {

namespace {
// The database header at the start of an SQLite file.
constexpr qint64 kHeaderBytes = 100;
// The header at the start of a write-ahead log; a log just made or emptied may be shorter.
constexpr qint64 kLogHeaderBytes = 32;
// SQLite keeps the log beside the file that the path leads to, after any links.
const char* const kLogSuffix = "-wal";
// A file system stamps its files' times from a clock that steps in ticks, of a few
// milliseconds on most, of one or two seconds on some (FAT, ext3, NFS servers). A write in
// the same tick as the one before leaves the times as they were, so a file modified within
// this much of now could change after its check and still look the same.
constexpr long long kTimeStampTickNanoseconds = 2'000'000'000LL;
} // namespace

bool CheckedSessionFile::FileState::operator==(const FileState& other) const
{
    if (present != other.present)
        return false;
    return !present
           || (device == other.device && inode == other.inode && size == other.size
               && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds
               && changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds
               && header == other.header);
}

bool CheckedSessionFile::Identity::operator==(const Identity& other) const
{
    return known && other.known && file == other.file && log == other.log;
}

CheckedSessionFile::CheckedSessionFile(const QString& path)
    : m_path(path)
    , m_identity(identify(path))
{
    // A file written lately is checked again at its open: its times cannot tell a later write.
    if (m_identity.known && modifiedLately(m_identity))
        m_identity.known = false;
}

CheckedSessionFile::~CheckedSessionFile() = default;

bool CheckedSessionFile::keep(std::unique_ptr<SqLiteDatabase> migrated)
{
    if (!migrated || !(identify(m_path) == m_identity))
        return false;
    m_migrated = std::move(migrated);
    return true;
}

bool CheckedSessionFile::keepReadWhole()
{
    if (!(identify(m_path) == m_identity))
        return false;
    m_readWhole = true;
    return true;
}

bool CheckedSessionFile::keepRefusal(const std::string& reason)
{
    if (!(identify(m_path) == m_identity))
        return false;
    m_refused = true;
    m_refusal = reason;
    return true;
}

bool CheckedSessionFile::refusedAsItIs(const QString& path, std::string* reason) const
{
    if (!m_refused || !(identify(path) == m_identity))
        return false;
    if (reason)
        *reason = m_refusal;
    return true;
}

bool CheckedSessionFile::readWholeAsItIs(const QString& path) const
{
    return m_readWhole && !m_migrated && identify(path) == m_identity;
}

bool CheckedSessionFile::matches(const QString& path) const
{
    return m_migrated && identify(path) == m_identity;
}

SqLiteDatabase& CheckedSessionFile::migrated() const
{
    return *m_migrated;
}

bool CheckedSessionFile::modifiedLately(const Identity& identity)
{
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return true;
    const auto late = [&now](const FileState& state) {
        const long long age = (static_cast<long long>(now.tv_sec) - state.modifiedSeconds) * 1'000'000'000LL
                              + (static_cast<long long>(now.tv_nsec) - state.modifiedNanoseconds);
        // A time ahead of the clock counts as late too.
        return state.present && age < kTimeStampTickNanoseconds;
    };
    return late(identity.file) || late(identity.log);
}

bool CheckedSessionFile::readState(const QString& path, qint64 headerBytes, FileState& state)
{
    // The times and the first bytes of one and the same file, even if the path is being given
    // to another file meanwhile; opened without blocking, since that may be a FIFO.
    QString refusal;
    const int descriptor = Kestrune::Common::ChosenFile::openRegular(path, ReadOnlySessionFile::maxBytes, refusal);
    if (descriptor < 0)
        return false;
    QFile file;
    struct stat status;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || ::fstat(descriptor, &status) != 0
        || !S_ISREG(status.st_mode))
        return false;
    state.header = file.read(headerBytes);
    state.present = true;
    state.device = status.st_dev;
    state.inode = status.st_ino;
    state.size = status.st_size;
    state.modifiedSeconds = status.st_mtim.tv_sec;
    state.modifiedNanoseconds = status.st_mtim.tv_nsec;
    state.changedSeconds = status.st_ctim.tv_sec;
    state.changedNanoseconds = status.st_ctim.tv_nsec;
    return true;
}

CheckedSessionFile::Identity CheckedSessionFile::identify(const QString& path)
{
    Identity identity;
    if (!readState(path, kHeaderBytes, identity.file) || identity.file.header.size() != kHeaderBytes)
        return identity;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return identity;
    const QString log = canonical + QLatin1String(kLogSuffix);
    struct stat status;
    if (::lstat(QFile::encodeName(log).constData(), &status) != 0) {
        // No log: all the content is in the file.
        if (errno == ENOENT)
            identity.known = true;
        return identity;
    }
    identity.known = readState(log, kLogHeaderBytes, identity.log);
    // An empty log holds nothing: a reader makes one beside a file in write-ahead-log mode.
    if (identity.known && identity.log.size == 0)
        identity.log = FileState();
    // A connection run by the superuser gives the log its file's owner whenever it opens it,
    // which changes the log's change time, readers' included; writes change its size or header.
    identity.log.changedSeconds = 0;
    identity.log.changedNanoseconds = 0;
    return identity;
}

} // namespace Database
} // namespace Kestrune
