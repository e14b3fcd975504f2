#pragma once

#include <QString>

namespace Kestrune {
namespace Database {

// Keeps a session file out of the way of a new one, in its own folder under a name that says
// why and when: "<file><suffix><yyyyMMdd-hhmmss>", with "-<n>" added while that name is
// taken. SQLite's companions of the file (its rollback journal, a write-ahead log and its
// index) go with it under the kept name, where SQLite looks for them, so the kept file opens
// as it stood.
class SessionFileAside
{
public:
    static const char* const TimeFormat;

    // Moves the entry itself (a link as a link). Returns the kept path, or an empty text when
    // there was nothing at the path or it could not be moved (the reason is logged).
    static QString move(const QString& file, const QString& suffix);

private:
    static bool taken(const QString& path);
};

} // namespace Database
} // namespace Kestrune
