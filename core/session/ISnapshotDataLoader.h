#pragma once

#include <functional>

namespace Kestrune::Core {
struct SnapshotLoadContext;
} // namespace Kestrune::Core

namespace KestruneCore {

class ISession;
class ISnapshotContext;

// Sets the whole console from one snapshot, and tells every entity loader which snapshots
// a multi-snapshot edit writes into.
class ISnapshotDataLoader
{
public:
    virtual ~ISnapshotDataLoader() = default;

    // Walks the console in a fixed order; stops between objects once the snapshot's
    // context no longer reports loading, except for the sockets.
    virtual void loadSnapshotDataTo(ISession* session, ISnapshotContext* snapshot,
                                    const Kestrune::Core::SnapshotLoadContext& context) = 0;
    virtual void startMultiSnapshotEdit() = 0;
    virtual void includeForMultiEdit(unsigned long long snapshotId) = 0;
    // The mark of the edits made so far (see IDataLoader::includeLateForMultiEdit).
    virtual unsigned long long multiEditMark() const = 0;
    // A member added at the mark whose records were read afterwards: takes the edits since.
    virtual void includeLateForMultiEdit(unsigned long long snapshotId, unsigned long long since) = 0;
    virtual void removeFromMultiEdit(unsigned long long snapshotId) = 0;
    // Leaves the current snapshot as the only target; without save the objects take its
    // stored values back.
    virtual void endMultiSnapshotEdit(unsigned long long currentSnapshotId, bool save) = 0;
    // Every loader's edits since the mark (0: since startMultiSnapshotEdit) written into the
    // snapshots' rows in the file (see IDataLoader::writeMultiEditIntoStored); before
    // endMultiSnapshotEdit.
    virtual void writeMultiEditIntoStored(const std::vector<unsigned long long>& snapshotIds, unsigned long long since,
                                          bool saved) = 0;
};

} // namespace KestruneCore
