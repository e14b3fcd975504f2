/*
 * Builds the message for the base class and keeps path and reason for separate reading.
 */
#include "database/sqlite/UnwritableSessionFileException.h"

#include <QDir>

namespace Kestrune {
namespace Database {

// Both values go into one arg call, so a %2 inside the path is not replaced.
UnwritableSessionFileException::UnwritableSessionFileException(const QString& path, const QString& reason)
    : SessionFileException(QStringLiteral("The session file %1 cannot be written: %2")
                               .arg(QDir::toNativeSeparators(path), reason)
                               .toStdString())
    , m_path(path)
    , m_reason(reason)
{
}

QString UnwritableSessionFileException::path() const
{
    return m_path;
}

QString UnwritableSessionFileException::reason() const
{
    return m_reason;
}

} // namespace Database
} // namespace Kestrune
