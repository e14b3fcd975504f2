#pragma once

#include <QString>

namespace Kestrune {
namespace Database {

// A new, empty file beside the file it is meant to replace, so that a session is written
// completely before it takes the place of the old one: until replace() succeeds the old
// file stays as it was. Removed with the object unless it has replaced its target.
class TemporarySessionFile
{
public:
    // Throws SessionFileException when no file can be created in the directory.
    explicit TemporarySessionFile(const QString& directory);
    ~TemporarySessionFile();

    TemporarySessionFile(const TemporarySessionFile&) = delete;
    TemporarySessionFile& operator=(const TemporarySessionFile&) = delete;

    QString path() const;

    // Moves the file to target in one step, replacing what is there. False when the move
    // fails; the target is then untouched and this file stays temporary. A rollback
    // journal left beside the old target belonged to the old content and is removed.
    bool replace(const QString& target);

    // Removes a session file together with its rollback journal. True when neither is
    // left.
    static bool remove(const QString& path);
    // The file's rollback journal, which SQLite keeps beside it.
    static QString journalPath(const QString& path);

private:
    QString m_path;
    bool m_moved = false;
};

} // namespace Database
} // namespace Kestrune
