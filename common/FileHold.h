#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace Kestrune::Common {

// A hold on one file on the disk, whatever path leads to it: a symbolic link, a hard link in
// another folder, a folder reached through a link. It is a write lock of the open file
// description (F_OFD_SETLK) on one byte far beyond anything SQLite touches (its own locks lie
// at 1 GiB, its pages end below 2^48): only one open of the file can have it at a time, the
// system drops it with the process that made it, so no hold is ever left behind by a kill, and
// local disks, NFS and SMB all carry it as a byte-range lock that keeps nobody from the file's
// data (a whole-file flock is granted on NFS only to a descriptor open for writing, and an SMB
// share turns it into a lock of every byte). The file is opened for writing, so that the lock
// may be a write lock, and never written; a file the user may only read is held by a read lock,
// which still keeps a writer's hold out. A byte further on, at an offset that is the holder's
// process id, is locked too, so that a refused start can tell which process holds the file.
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
    // The process that holds the file, as its lock names it (or as the system tells the
    // process of a record lock over the held byte); 0 when not known.
    static qint64 holderOf(const QString& path);

private:
    void closeLetGo();

    int m_descriptor = -1;
    // Let go of, to be closed once nothing else of the process has their file open.
    std::vector<int> m_letGo;
    QString m_failure;
};

} // namespace Kestrune::Common
