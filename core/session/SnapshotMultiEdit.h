#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Kestrune::Common {
class IActionTransactions;
} // namespace Kestrune::Common

namespace KestruneCore {

class ISnapshotAwareRepository;
class ISnapshotContext;
class ISnapshotDataLoader;

// The members of a running edit of several snapshots that are no targets of its live edits,
// and the end of the edit. A snapshot whose records are not in memory joins without being read
// (every one of them at "Select all"), or is read off the window's thread and becomes a target
// once read, taking the edits made since it joined. At the end the edit reaches those members in
// the file, with set-based statements over their rows, in one short action with the saves and
// the marks of every member: nothing is read and nothing runs on afterwards.
class SnapshotMultiEdit
{
public:
    // What the end asks the manager to do with a member, within the end's action.
    enum class Member
    {
        // Its records are in memory and hold the edit: saved as an Update saves.
        SaveHeld,
        // The file holds the edit, saved there: told saved.
        StoredInFile,
        // The file holds the edit as unsaved values: marked as holding unsaved changes.
        WrittenUnsaved,
    };
    using Tell = std::function<void(ISnapshotContext*, Member)>;

    explicit SnapshotMultiEdit(std::shared_ptr<ISnapshotDataLoader> loader);

    // A member whose records are not in memory and are not read for the edit.
    void joinUnread(unsigned long long snapshotId);
    // A member whose records are being read since the mark of the edits.
    void joinBeingRead(unsigned long long snapshotId, unsigned long long mark);
    // Its read has ended: true when it is still the member that joined at the mark (not
    // removed, added again or ended meanwhile), which then becomes a target.
    bool readEnded(unsigned long long snapshotId, unsigned long long mark);
    // True when the member was no target, so that nothing is to be taken back.
    bool leave(unsigned long long snapshotId);
    // Forgets every member that is no target: the edit ends writing nothing (its file is gone).
    void clear();

    // Ends the edit of the members given, in their order. held tells whether a member's records
    // are in memory; changed, whether anything was edited. Without an edit and without save,
    // nothing is done.
    void end(const std::vector<ISnapshotContext*>& members, bool changed, bool save,
             const std::function<bool(unsigned long long)>& held,
             const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories,
             const std::weak_ptr<Kestrune::Common::IActionTransactions>& transactions, const Tell& tell);

private:
    std::shared_ptr<ISnapshotDataLoader> m_loader;
    // Joined without a read.
    std::set<unsigned long long> m_unread;
    // Being read, by the mark of the edits made until they joined.
    std::map<unsigned long long, unsigned long long> m_beingRead;
};

} // namespace KestruneCore
