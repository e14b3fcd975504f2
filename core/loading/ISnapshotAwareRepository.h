#pragma once

#include <future>

namespace KestruneCore {

class ISnapshotChangeListerner;

// What the snapshot manager and the snapshot pre-loader ask of every per-snapshot store.
class ISnapshotAwareRepository
{
public:
    virtual ~ISnapshotAwareRepository() = default;

    // Starts reading the snapshot's records unless they are cached; the future carries
    // the failure of the read, if any.
    virtual std::future<void> loadSnapshotData(unsigned long long snapshotId) = 0;
    // The same for the crash-recovery snapshot, id 0.
    virtual std::future<void> loadCrashRecoveryData() = 0;
    // The snapshot's current values become its saved values; changed records are written.
    virtual void saveSnapshotData(unsigned long long snapshotId) = 0;
    // Whether a cached record of the snapshot holds a value that differs from its saved one.
    virtual bool hasUnsavedSnapshotData(unsigned long long snapshotId) const = 0;
    // Forgets the cached records of a deleted snapshot.
    virtual void removeSnapshotData(unsigned long long snapshotId) = 0;
    virtual void setAutosaveState(bool on) = 0;
    virtual void setSnapshotChangeListener(ISnapshotChangeListerner* listener) = 0;
};

} // namespace KestruneCore
