#pragma once

namespace KestruneCore {

// Told by the per-snapshot stores when a record of a snapshot gets an unsaved change.
// Implemented by the session's snapshot list; runs on the caller's thread.
class ISnapshotChangeListerner
{
public:
    virtual ~ISnapshotChangeListerner() = default;

    // Marks every snapshot with this id as changed; an unknown id changes nothing.
    virtual void snapshotChanged(unsigned long long snapshotId) = 0;
};

} // namespace KestruneCore
