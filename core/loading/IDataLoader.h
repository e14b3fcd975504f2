#pragma once

#include "core/loading/SnapshotLoadContext.h"

#include <functional>
#include <vector>

namespace Kestrune::Core {

// The loader of one kind of model object: binds each object to its records, recalls
// snapshots into it and follows the records of a multi-snapshot edit.
template <typename Entity>
class IDataLoader
{
public:
    virtual ~IDataLoader() = default;

    // Binds the object on its first call and recalls the context's snapshot into it.
    virtual void loadDataTo(Entity* entity, const SnapshotLoadContext& context) = 0;

    virtual void startMultiEdit() = 0;
    // Live edits of recalled objects are also written into that snapshot's records.
    virtual void includeForMultiEdit(unsigned long long snapshotId) = 0;
    // A member added at the mark (keptWriteMark) whose records were read only afterwards:
    // it becomes a target as includeForMultiEdit makes it, and takes the values edited since
    // the mark, none edited before.
    virtual void includeLateForMultiEdit(unsigned long long snapshotId, unsigned long long since) = 0;
    virtual void removeFromMultiEdit(unsigned long long snapshotId) = 0;
    // Back to the current snapshot's records alone; without save the objects take their
    // session values back.
    virtual void endMultiEdit(unsigned long long snapshotId, bool save) = 0;
    // The values edited since the mark (0: since startMultiEdit) written into the objects'
    // rows of the snapshots in the file, with one statement for each kind of record and
    // object, without reading them: for the members of the edit that were not targets while
    // it ran. With saved the saved values take them too. Called before endMultiEdit.
    virtual void writeMultiEditIntoStored(const std::vector<unsigned long long>& snapshotIds, unsigned long long since,
                                          bool saved) = 0;

    // Live edits reach only the session records until the next load.
    virtual void clearSnapshotTargets() = 0;
};

} // namespace Kestrune::Core
