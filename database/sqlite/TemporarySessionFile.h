#pragma once

#include "common/ReplacingFile.h"

#include <QString>

#include <memory>

namespace Kestrune {
namespace Database {

// A new, empty file beside the file it is meant to replace, so that a session is written
// completely before it takes the place of the old one: until replace() succeeds the old
// file stays as it was. Removed with the object unless it has replaced its target.
//
// The name says what the file holds, so that what a run stopped by force (a kill, a power
// cut) leaves behind can be told apart at the next start: "<NewPrefix>XXXXXX" is a session
// being written, "<PreviousPrefix>XXXXXX" a second name of a file it replaces. While the
// object lives the file is marked as in use (an open file description's lock, which the
// system drops with the process), so that another run's clean-up leaves it alone.
class TemporarySessionFile
{
public:
    static const char* const NewPrefix;
    static const char* const PreviousPrefix;
    // What these names looked like before they said what the file holds: "<LegacyPrefix>"
    // followed by NameCharacters letters or digits.
    static const char* const LegacyPrefix;
    static constexpr int NameCharacters = Kestrune::Common::ReplacingFile::NameCharacters;

    // Throws SessionFileException when no file can be created in the directory.
    explicit TemporarySessionFile(const QString& directory);
    ~TemporarySessionFile();

    TemporarySessionFile(const TemporarySessionFile&) = delete;
    TemporarySessionFile& operator=(const TemporarySessionFile&) = delete;

    QString path() const;

    // Removes from this file's folder the copies that runs stopped before their end left there
    // ("<NewPrefix>XXXXXX", with the journal or log beside it, or either alone): a Save as
    // killed before its copy was in place leaves one in the folder the user chose, where the
    // start does not look. A copy that a living run (of this or another process) marks, and
    // anything that is not this user's regular file of one name, stays, and so does this file.
    // Each removal is logged, and a removal that fails is warned of; nothing is thrown.
    void removeStoppedSaves() const;

    // Moves the file to target in one step, replacing what is there, and flushes the
    // target's folder so that the move outlasts a power cut. False when the move fails; the
    // target is then untouched and this file stays temporary. A rollback journal left beside
    // the old target belonged to the old content and is removed.
    bool replace(const QString& target);
    // The same only where no entry is at the target (NoReplaceRename): a file that appeared
    // there while this one was written stays. False with errno EEXIST then; this file stays
    // temporary.
    bool place(const QString& target);

    // A second name beside an existing file for what it holds now: a hard link, or where
    // the file system has none, a copy, named only once it is complete. Removed with the object unless it has replaced its
    // target, so that the file can be put back as it was, byte for byte, after what took its
    // place has failed. Throws SessionFileException when neither can be made.
    static std::unique_ptr<TemporarySessionFile> keep(const QString& file);

    // Moves the write-ahead log and its index of the file at from, when it has them, to the
    // names SQLite looks for beside the file at to: what a file in that mode holds lies partly
    // in its log, which goes where the file goes, and would be taken as the log of any other
    // file given its name. Another client that has the file open keeps them open. False, with
    // both left as they were and a warning logged, when they cannot be moved.
    static bool moveLog(const QString& from, const QString& to);

    // Removes a session file together with its rollback journal, and its write-ahead log and
    // index. True when neither the file nor its journal is left.
    static bool remove(const QString& path);
    // The file's rollback journal, which SQLite keeps beside it.
    static QString journalPath(const QString& path);
    // Whether a living object (of this or another process) holds the file at the path.
    static bool inUse(const QString& path);
    // Sets the in-use mark on the file at the path itself (never through a link), so that it
    // can be set before a new name of the file exists: no other run's clean-up then finds the
    // name unmarked. The descriptor that holds the mark until it is closed, or -1 when none
    // could be set.
    static int mark(const QString& path);
    // The same on a file this process has open; false when it cannot be set.
    static bool mark(int descriptor);

private:
    struct Named
    {
        QString path;
        // The mark already set on the file, or -1.
        int mark = -1;
    };
    explicit TemporarySessionFile(Named existing);
    void release();
    // What follows a move to the target: the folder flushed, the mark dropped, journals gone.
    void moved(const QString& target);

    QString m_path;
    bool m_moved = false;
    // Holds the in-use mark (where the file system takes it); -1 when none is held.
    int m_mark = -1;
};

} // namespace Database
} // namespace Kestrune
