#pragma once

#include "database/sqlite/SessionFileException.h"

#include <QString>

namespace Kestrune {
namespace Database {

// The working file is there, but the program may only read it: SQLite opened it read-only,
// so every change would be dropped. The session storage cannot be brought up on it.
class UnwritableSessionFileException : public SessionFileException
{
public:
    UnwritableSessionFileException(const QString& path, const QString& reason);

    QString path() const;
    // Why the file cannot be written, in the system's words.
    QString reason() const;

private:
    QString m_path;
    QString m_reason;
};

} // namespace Database
} // namespace Kestrune
