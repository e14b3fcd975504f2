#include "core/session/SnapshotMultiEdit.h"

#include "common/ActionTransaction.h"
#include "core/loading/ISnapshotAwareRepository.h"
#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotData.h"
#include "core/session/ISnapshotDataLoader.h"

#include <algorithm>

namespace KestruneCore {

SnapshotMultiEdit::SnapshotMultiEdit(std::shared_ptr<ISnapshotDataLoader> loader)
    : m_loader(std::move(loader))
{
}

void SnapshotMultiEdit::joinUnread(unsigned long long snapshotId)
{
    m_beingRead.erase(snapshotId);
    m_unread.insert(snapshotId);
}

void SnapshotMultiEdit::joinBeingRead(unsigned long long snapshotId, unsigned long long mark)
{
    m_unread.erase(snapshotId);
    m_beingRead[snapshotId] = mark;
}

bool SnapshotMultiEdit::readEnded(unsigned long long snapshotId, unsigned long long mark)
{
    const auto found = m_beingRead.find(snapshotId);
    if (found == m_beingRead.end() || found->second != mark)
        return false;
    m_beingRead.erase(found);
    return true;
}

bool SnapshotMultiEdit::leave(unsigned long long snapshotId)
{
    const bool unread = m_unread.erase(snapshotId) > 0;
    const bool beingRead = m_beingRead.erase(snapshotId) > 0;
    return unread || beingRead;
}

void SnapshotMultiEdit::clear()
{
    m_unread.clear();
    m_beingRead.clear();
}

void SnapshotMultiEdit::end(const std::vector<ISnapshotContext*>& members, bool changed, bool save,
                            const std::function<bool(unsigned long long)>& held,
                            const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories,
                            const std::weak_ptr<Kestrune::Common::IActionTransactions>& transactions,
                            const Tell& tell)
{
    // The members that were no targets take the edits by the mark of the edits they have not
    // had yet; the file holds the edit of those and of targets whose records went from memory
    // meanwhile.
    std::map<unsigned long long, std::vector<unsigned long long>> writtenSince;
    std::vector<unsigned long long> written;
    std::vector<unsigned long long> inFile;
    std::vector<Member> roles;
    roles.reserve(members.size());
    for (ISnapshotContext* member : members) {
        const unsigned long long id = member->snapshotId();
        const auto beingRead = m_beingRead.find(id);
        // The edit's own values are saved as they are written; what else is to be saved in the
        // file is in the snapshots marked as holding unsaved values, and only in those.
        const std::shared_ptr<ISnapshotData> data = member->data().lock();
        const bool marked = data && data->hasUnsavedChanges();
        if (m_unread.count(id) || beingRead != m_beingRead.end()) {
            writtenSince[beingRead == m_beingRead.end() ? 0 : beingRead->second].push_back(id);
            written.push_back(id);
            if (marked)
                inFile.push_back(id);
            roles.push_back(save ? Member::StoredInFile : Member::WrittenUnsaved);
        } else if (held(id)) {
            roles.push_back(Member::SaveHeld);
        } else {
            if (marked)
                inFile.push_back(id);
            roles.push_back(Member::StoredInFile);
        }
    }
    clear();
    if (!changed && !save)
        return;

    // One short action: the file takes the whole edit, in every member, or none of it.
    const Kestrune::Common::ActionTransaction action(transactions);
    if (changed && m_loader) {
        for (const auto& [since, ids] : writtenSince)
            m_loader->writeMultiEditIntoStored(ids, since, save);
    }
    for (const auto& repository : repositories) {
        if (save && !inFile.empty())
            repository->saveStoredSnapshots(inFile);
        // A read of them under way would bring their rows as they were before the edit.
        if (changed && !written.empty())
            repository->forgetSnapshotData(written);
    }
    // The members in memory first, as the live edits left them; then the others.
    if (save) {
        for (std::size_t index = 0; index < members.size(); ++index) {
            if (roles[index] == Member::SaveHeld)
                tell(members[index], Member::SaveHeld);
        }
    }
    for (std::size_t index = 0; index < members.size(); ++index) {
        const Member role = roles[index];
        if (role == Member::StoredInFile && save)
            tell(members[index], role);
        else if (role == Member::WrittenUnsaved && changed)
            tell(members[index], role);
    }
}

} // namespace KestruneCore
