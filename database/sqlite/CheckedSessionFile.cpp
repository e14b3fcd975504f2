#include "database/sqlite/CheckedSessionFile.h"

#include "common/ChosenFile.h"
#include "database/sqlite/ReadOnlySessionFile.h"
#include "database/sqlite/SqLiteDatabase.h"

#include <QFile>

#include <sys/stat.h>

namespace Kestrune {
namespace Database {

namespace {
// The database header at the start of an SQLite file.
constexpr qint64 kHeaderBytes = 100;
} // namespace

bool CheckedSessionFile::Identity::operator==(const Identity& other) const
{
    return known && other.known && device == other.device && inode == other.inode && size == other.size
           && modifiedSeconds == other.modifiedSeconds && modifiedNanoseconds == other.modifiedNanoseconds
           && changedSeconds == other.changedSeconds && changedNanoseconds == other.changedNanoseconds
           && header == other.header;
}

CheckedSessionFile::CheckedSessionFile(const QString& path)
    : m_path(path)
    , m_identity(identify(path))
{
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

CheckedSessionFile::Identity CheckedSessionFile::identify(const QString& path)
{
    Identity identity;
    // The times and the header of one and the same file, even if the path is being given
    // to another file meanwhile; opened without blocking, since that may be a FIFO.
    QString refusal;
    const int descriptor = Kestrune::Common::ChosenFile::openRegular(path, ReadOnlySessionFile::maxBytes, refusal);
    if (descriptor < 0)
        return identity;
    QFile file;
    struct stat status;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) || ::fstat(descriptor, &status) != 0
        || !S_ISREG(status.st_mode))
        return identity;
    identity.header = file.read(kHeaderBytes);
    if (identity.header.size() != kHeaderBytes)
        return identity;
    identity.known = true;
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    identity.size = status.st_size;
    identity.modifiedSeconds = status.st_mtim.tv_sec;
    identity.modifiedNanoseconds = status.st_mtim.tv_nsec;
    identity.changedSeconds = status.st_ctim.tv_sec;
    identity.changedNanoseconds = status.st_ctim.tv_nsec;
    return identity;
}

} // namespace Database
} // namespace Kestrune
