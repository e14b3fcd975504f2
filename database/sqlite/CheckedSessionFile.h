#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

namespace Kestrune {
namespace Database {

class SqLiteDatabase;

// A chosen session file as the schema check found it, kept for the open that follows the
// check: what identifies the file's content on the disk, and either the copy that the check
// read whole, migrated to the newest version and read whole again, in memory, or the note
// that the check read the file, already at the newest version, whole where it lies. The open
// copies the migrated result instead of migrating the file a second time, or takes a copy of
// the file as read whole already, but only while the file is still exactly what was checked.
class CheckedSessionFile
{
public:
    // Notes what the file at path is now, with its write-ahead log; called before the check
    // reads it. A file or log modified within the last two seconds is noted as unknown:
    // nothing of its check is kept for its open, which then reads it itself.
    explicit CheckedSessionFile(const QString& path);
    ~CheckedSessionFile();

    CheckedSessionFile(const CheckedSessionFile&) = delete;
    CheckedSessionFile& operator=(const CheckedSessionFile&) = delete;

    // Whether anything of a check can be kept for the open: false for a file that could not
    // be identified or was modified lately.
    bool canKeep() const { return m_identity.known; }

    // Keeps the migrated copy. False, keeping nothing, when the file is no longer what it
    // was before the check read it: a copy of other content would then be kept.
    bool keep(std::unique_ptr<SqLiteDatabase> migrated);
    // Notes that the check has read the file, at the newest version, whole where it lies.
    // False when the file is no longer what it was before the check read it.
    bool keepReadWhole();

    // Notes that the check refused the file for the reason given. False when the file is no
    // longer what it was before the check read it.
    bool keepRefusal(const std::string& reason);
    // Whether the check refused the file at path, unchanged since; reason receives why.
    bool refusedAsItIs(const QString& path, std::string* reason) const;

    // Whether a copy is kept and the file at path is the checked file, unchanged since.
    bool matches(const QString& path) const;
    // The kept copy; only when matches() was true.
    SqLiteDatabase& migrated() const;
    // Whether the file at path is the checked file that the check read whole where it lies,
    // unchanged since.
    bool readWholeAsItIs(const QString& path) const;

private:
    // One file on the disk: the same file (device and inode) with the same size, modification
    // and change times and the same header.
    struct FileState
    {
        bool present = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modifiedSeconds = 0;
        long long modifiedNanoseconds = 0;
        long long changedSeconds = 0;
        long long changedNanoseconds = 0;
        QByteArray header;

        bool operator==(const FileState& other) const;
    };

    // The file, with its SQLite header, whose change counter every commit in a rollback
    // journal advances, and its write-ahead log, or the note that it has none. A commit in
    // write-ahead-log mode leaves the file as it was and writes only the log: the log's header
    // changes when it starts anew, its size with every commit after that.
    struct Identity
    {
        bool known = false;
        FileState file;
        FileState log;

        bool operator==(const Identity& other) const;
    };

    static Identity identify(const QString& path);
    // The file at path as it is now, with its first headerBytes bytes; false when it is no
    // regular file or cannot be read.
    static bool readState(const QString& path, qint64 headerBytes, FileState& state);
    // Whether the file or its log was modified so shortly before now that a write after the
    // check could leave its times unchanged.
    static bool modifiedLately(const Identity& identity);

    QString m_path;
    Identity m_identity;
    std::unique_ptr<SqLiteDatabase> m_migrated;
    bool m_readWhole = false;
    bool m_refused = false;
    std::string m_refusal;
};

} // namespace Database
} // namespace Kestrune
