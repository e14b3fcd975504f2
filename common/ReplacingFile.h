#pragma once

#include <QByteArray>
#include <QString>

namespace Kestrune::Common {

// A file the user chose to write (an export), written so that it is never left cut short: the
// content goes into a new file beside it, is brought onto the medium, and only then takes the
// chosen file's place in one rename. Until then the chosen file stays as it was, byte for byte,
// and a write that fails (a full disk, a quota, the file-size limit) leaves no new file behind.
// A new file gets the permissions the umask lets through, as any file the user makes; a file
// that replaces another keeps that one's permissions (and its owner and group where the process
// may give them), as writing over it would have. Through a
// link it is the file the link leads to that is replaced, so the link stays; a link whose file
// is not there yet gets that file, as an open for writing would make it. Once renamed, the
// folder is flushed too, so that the new name survives a power cut.
//
// The new file's name is the export's own (".<name>" ExportMark "XXXXXX"), which no copy of a
// session file takes, and while it is written it carries an in-use mark (a shared lock of one
// byte far beyond the file, which the system drops with the process). A run stopped by force
// leaves such a file; the next export into that folder removes every one no living run
// marks.
//
// The pieces every such file needs (a name no entry has, marked from the start, the mode, the
// rename, the removal of what a stopped run left) are shared with the copies of the session
// file.
class ReplacingFile
{
public:
    // Read and write for everyone the umask lets through.
    static const unsigned CreationMode;
    // The random letters and digits after a new file's prefix.
    static constexpr int NameCharacters = 6;
    // What sets the new file of an export apart from any other name.
    static const char* const ExportMark;

    // Makes a new, empty file in the folder under the prefix and random letters and digits, a
    // name no entry there has. Its descriptor (read and write, close-on-exec) with its path, or
    // -1 with errno set.
    static int createIn(const QString& directory, const QString& prefix, QString& path);
    // The same, with the in-use mark set on the new file before anything else happens to it:
    // should another run's clean-up take the file for a leftover before the mark is set, the
    // name no longer names it once it is, and another file is made under a new name. The
    // descriptor holds the mark (where the file system takes such locks) until it is closed.
    static int createMarkedIn(const QString& directory, const QString& prefix, QString& path);
    // A name of that kind, for a new entry made otherwise (a link).
    static QString randomName(const QString& prefix);
    // Moves the file to the target in one step, replacing what is there: QFile::rename never
    // replaces an existing file, rename(2) does, atomically. False with errno set.
    static bool rename(const QString& from, const QString& to);

    explicit ReplacingFile(const QString& path);
    ~ReplacingFile();

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Checks that the chosen file can be written as writing over it could (a regular file this
    // process may write, or none yet), opening nothing but a regular file, and makes the new
    // file beside it. False with the reason.
    bool open(QString& reason);
    // Writes the bytes as the whole content, brings them onto the medium and puts the file in
    // the chosen one's place. False with the system's reason; the chosen file is then as it
    // was and the new file is gone. True once the file is in place: the reason stays empty,
    // or, when only the flush of the folder after the rename failed (a folder the user may
    // write but not read), tells that the file was written and why its folder was not
    // flushed: the new name may then not outlast a power cut.
    bool commit(const QByteArray& bytes, QString& reason);

    // Whether a living export (of this or another process) holds the new file at the path.
    static bool inUse(const QString& path);
    // Sets the in-use mark on the open file: a shared lock of its open file description, far
    // beyond any byte SQLite locks, which the system drops when the last descriptor closes.
    // False with errno set when it cannot be set. Session file copies carry the same mark.
    static bool mark(int descriptor);
    // Removes the file at the path when it is the leftover of a run stopped before its end:
    // this user's regular file of one name, never followed through a link, which no living
    // run marks. Each removal is logged with what left the file (an export, a Save as), and so
    // is a removal that fails. Whether the name is gone.
    static bool removeLeftover(const QString& path, const QString& leftBy);
    // The same without a word: true once the name is gone. When the file was one to remove but
    // its name stayed, error holds the system's reason; it is 0 when the file was no leftover.
    static bool removeUnmarked(const QString& path, int& error);

private:
    // Closes and removes the new file unless it has taken the chosen file's place.
    void discard();
    // Removes the new files of exports into the folder that were stopped before their end.
    void removeLeftovers(const QString& folder) const;

    QString m_path;
    // The chosen file after any links: the entry the rename replaces.
    QString m_target;
    QString m_newPath;
    int m_descriptor = -1;
    // The replaced file's permissions, owner and group, or -1 for a new file.
    int m_mode = -1;
    qint64 m_owner = -1;
    qint64 m_group = -1;
};

} // namespace Kestrune::Common
