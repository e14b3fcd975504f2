#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace Kestrune {
namespace Database {

class SqLiteDatabase;

// A working file moved away or removed while the program has it open is written anew at its
// path: the open connection still holds the whole session, which is copied beside the path
// (beside the file a link there leads to, so that the link stays), complete and on the disk,
// and takes the path only where no file has appeared meanwhile; then the new file is opened in
// its place. A file the user put at the path, before or during the copy, is theirs: it is
// neither written into nor replaced, and the copy goes. The moved file is left as it is.
class WorkingFileAnew
{
public:
    enum class Outcome
    {
        Written,
        // A file of the user's is at the path.
        UserFile,
        Failed,
    };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        // The new file, opened and prepared (Written only).
        std::unique_ptr<SqLiteDatabase> database;
        // Why it failed (Failed only).
        QString failure;
        // Where the open file is now; empty when it was removed.
        QString movedTo;
    };
    // Prepares the new file's connection as the working file's (its lock wait, its pragmas);
    // throws when it cannot be written.
    using Prepare = std::function<void(SqLiteDatabase&)>;

    // open: the connection to the moved file, out of any transaction. Its journal left at the
    // path is emptied first: SQLite opens a rollback journal only beside its file, and a stale
    // one there would keep the open file from being read at all.
    static Result write(SqLiteDatabase& open, const Prepare& prepare);
};

} // namespace Database
} // namespace Kestrune
