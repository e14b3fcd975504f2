#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace Kestrune::Common {

// A hold on one file on the disk, whatever path leads to it: a symbolic link, a hard link in
// another folder, a folder reached through a link. It is the system's lock of the whole file
// (flock), which only one open of the file can have at a time and which the system drops
// with the process that made it, so no hold is ever left behind by a kill.
//
// The lock is apart from the record locks SQLite takes on the same file, but a close of any
// descriptor of a file drops every record lock the process has on it: a descriptor of a file
// held before is therefore closed only once no other descriptor of the process leads to that
// file (it is let go at once, its descriptor closed later).
class FileHold
{
public:
    enum class Outcome
    {
        Held,
        // Another open of the file holds it: another program, or another hold.
        HeldElsewhere,
        // No file at the path.
        Missing,
        // The file cannot be opened or locked (failure() says why).
        Failed
    };

    FileHold() = default;
    ~FileHold();

    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // Holds the file the path leads to now. A file held before is let go once the new one is
    // held; taking the same file again changes nothing. Refused or failed, the file held
    // before stays held.
    Outcome take(const QString& path);
    // Lets go of the file held, if any.
    void release();
    bool holds() const { return m_descriptor >= 0; }
    // Whether the path leads to the file held now.
    bool holdsFileAt(const QString& path) const;
    QString failure() const { return m_failure; }

    // Whether another open of the file the path leads to holds it (another program; in this
    // one, another hold). False when there is no such file or it cannot be read.
    static bool heldElsewhere(const QString& path);
    // The process that holds the file, as the system lists its locks; 0 when not known.
    static qint64 holderOf(const QString& path);

private:
    void closeLetGo();

    int m_descriptor = -1;
    // Let go of, to be closed once nothing else of the process has their file open.
    std::vector<int> m_letGo;
    QString m_failure;
};

} // namespace Kestrune::Common
