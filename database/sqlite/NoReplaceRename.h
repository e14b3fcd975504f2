#pragma once

#include <QString>

namespace Kestrune {
namespace Database {

// Moves a file to a new name only where no entry has that name, in one step: whatever appears
// at the name in the meantime (a file the user put there while the program wrote its copy)
// stays, and the move fails instead of replacing it. rename(2) would replace it without a word.
//
// renameat2(2) with RENAME_NOREPLACE does it where the file system takes the flag; elsewhere a
// hard link to the new name, which the system refuses as one step when the name is taken, then
// the removal of the old name. A file system without hard links gets an empty file made at the
// name only if none is there, and the move onto that file: what the user puts at the name
// between those two steps (microseconds apart) is the only thing that can still be replaced.
class NoReplaceRename
{
public:
    enum class Way
    {
        // The first of the ways above that the file system takes.
        Any,
        // The link and removal, as where renameat2 is missing or refuses the flag.
        LinkThenUnlink,
    };

    // True once the file is at `to` and no longer at `from`. False with errno set otherwise:
    // EEXIST when an entry is at `to`, which is left as it was; `from` is then where it was.
    static bool move(const QString& from, const QString& to, Way way = Way::Any);
};

} // namespace Database
} // namespace Kestrune
