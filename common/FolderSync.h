#pragma once

#include <QString>

#include <functional>

namespace Kestrune::Common {

// A rename is a change of the folder, not of the file: until the folder itself is brought
// onto the medium, a power cut may leave the old name in place though the new file's bytes
// were synced. Every rename that puts a finished file in place is followed by a flush of its
// folder.
class FolderSync
{
public:
    // Told of each folder just before its flush (tests see that the flush follows the
    // rename, and which folder it is).
    using Observer = std::function<void(const QString& folder)>;

    // Brings the folder's entries onto the medium. A file system that cannot flush a folder
    // (it has nothing to flush) counts as flushed. False with errno set.
    static bool flush(const QString& folder);
    // The folder of the file at the path, flushed.
    static bool flushFolderOf(const QString& path);

    // What a flush that failed once the file was in place means to the user, with the
    // system's reason for the error: the file is written, its new name may not outlast a
    // power cut.
    static QString notFlushedAfterWrite(int error);

    static void setObserver(Observer observer);
};

} // namespace Kestrune::Common
