#pragma once

#include "database/sqlite/CheckProgress.h"

#include <QString>
#include <QUrl>

#include <future>
#include <string>

namespace Kestrune {
namespace Database {

// Whole-file operations on the session: checking a file before it is opened, opening the
// working file, a clean session or a chosen file, and saving a copy elsewhere. Every
// operation but the check runs as a job on the database thread; its future is ready when
// the job has ended and rethrows the job's failure.
class ISessionFileManager
{
public:
    virtual ~ISessionFileManager() = default;

    // 0 when the file can be opened as a session, 1 when it cannot (invalid URL, the working
    // file itself, no such file, or a schema that cannot be opened or migrated). Runs in the
    // calling thread, never changes the file and throws nothing. progress hears how far the
    // reads of the file have come.
    virtual int checkSessionSchema(const QUrl& url, const CheckProgress& progress = CheckProgress()) const = 0;
    // Why the latest check answered 1, or the latest open of a chosen file or of the working
    // file failed, as the log has it; empty when none did.
    virtual QString refusal() const = 0;
    // Writes the queued statements, then copies the working file to the target.
    virtual std::future<void> saveAs(const QUrl& target) = 0;
    // true: a new, empty working file at the newest schema; false: the working file as it
    // is, migrated to the newest schema.
    virtual std::future<void> open(bool clean) = 0;
    // Copies the chosen file (a UTF-8 local path) into the working file, migrated, and
    // opens it. On any failure no file is open and the working file is as it was, so that
    // the session it holds can be opened again; refusal() then says why.
    virtual std::future<void> open(const std::string& utf8Path) = 0;
    // A string literal would otherwise silently pick open(bool) and start a clean session.
    std::future<void> open(const char* utf8Path) = delete;

    // Changes handed in that the open file has not taken because it cannot take them now: it
    // cannot be written, or another program's lock has held the writes up for a while.
    struct KeptChanges
    {
        // How many statements are kept; 0 while the file takes the changes as they come.
        int count = 0;
        QString file;
        QString reason;
        // Whether waiting can end with them stored: not while a file the user put at the
        // working file's path stands in their way.
        bool canWait = true;
    };
    // Callable from any thread; answers at once, even while the writes wait for a lock.
    virtual KeptChanges keptChanges() const = 0;
    // The program is about to end and gives the kept changes up, as the user chose: the stop
    // waits no longer for a lock on their behalf, and the next start does not report them.
    virtual void letKeptChangesGo() = 0;
    // How many statements have been handed in so far, for inSavedFile.
    virtual quint64 handedIn() const { return 0; }
    // The statements handed in since handedIn() answered `since` restate what the last Save as
    // put in its file (the session taking the saved file's name): they are in a file already,
    // and count as no change a quit would lose.
    virtual void inSavedFile(quint64 since) { (void)since; }
};

} // namespace Database
} // namespace Kestrune
