#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Kestrune {
namespace Database {

// Keeps a session file out of the way of a new one, where the user finds it: in the folder
// the file dialogs of an untitled session open in, under a visible name that says why and
// when and ends as a session file does, "<name><yyyyMMdd-hhmmss>.session", with "-<n>"
// before the ending while that name is taken. SQLite's companions of the file (its rollback
// journal, a write-ahead log and its index) go with it under the kept name, where SQLite
// looks for them, so the kept file opens as it stood.
//
// A move is never a copy: every name is linked to its new place before any old one is
// removed, so that a stop at any moment leaves the file with all its companions whole under
// the old names or the new ones; recover() undoes a move a stop left half done.
//
// Before its first new name exists a move writes a record beside the file
// ("<RecordPrefix>XXXXXX": the file's path and the kept one), which it removes once it has
// ended. recover() undoes only moves it finds recorded: a kept name is the program's own only
// when a record says so (a user's own second name of the file, however named, stays). While a
// move runs, its record and the file carry the in-use mark, so that a start of another run
// that shares the folder leaves the living move alone.
class SessionFileAside
{
public:
    static const char* const TimeFormat;
    static const char* const KeptEnding;
    static const char* const RecordPrefix;

    struct Step
    {
        enum class Kind
        {
            Link,
            Unlink
        };
        Kind kind;
        QString path;
        // Where a link goes.
        QString link;
    };

    // Where kept files go: the documents folder, or the home folder when there is none. A file
    // that cannot be kept there (a documents folder on another file system, or one that cannot
    // be written) is kept in its own folder.
    static QString folder();

    // Moves the entry itself (a link as a link). Returns the kept path, or an empty text when
    // there was nothing at the path or it could not be moved (the reason is logged).
    static QString move(const QString& file, const QString& name);

    // Undoes the moves of the files at the paths that a stop left half done: a kept name that
    // is a second link of one of them, with its companions, is removed once every companion
    // is back under the file's own name.
    static void recover(const QStringList& files);

    // What a move of the file to the kept name does, one step after the other: each companion
    // there is, then the file, linked under the kept name; then the file's companions, then the
    // file, unlinked under the old names. A stop may come between any two.
    static QVector<Step> steps(const QString& file, const QString& kept);

    // Writes the record of a move of the file to the kept name, as a move does before its
    // first step. The descriptor that holds the record's in-use mark (the record is a stopped
    // move's once it is closed), or -1 with errno set; the record's path in recordPath.
    static int record(const QString& file, const QString& kept, QString* recordPath);

private:
    // 0 once moved, else the system's error number; nothing is moved then.
    static int moveTo(const QString& file, const QString& kept);
    static int moveRecorded(const QString& file, const QString& kept);
    static int renameTo(const QString& file, const QString& kept);
    // Undoes the recorded move of the file to the kept name; false when a name could not be
    // put back, so that the record stays for the next start.
    static bool undo(const QString& file, const QString& kept);
    static bool taken(const QString& path);
    static QStringList folders(const QString& file);
};

} // namespace Database
} // namespace Kestrune
