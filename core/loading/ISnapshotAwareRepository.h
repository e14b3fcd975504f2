#pragma once

#include <functional>
#include <future>
#include <vector>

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
    // Starts reading the snapshot's records in the background unless they are cached or being
    // read, so that its recall finds them: a loadSnapshotData that comes meanwhile waits for
    // this read rather than reading again. Nothing waits for it; a failed read is read again
    // when next needed.
    virtual void readAheadSnapshotData(unsigned long long snapshotId) = 0;
    // Starts reading the snapshot's records for a recall unless they are cached; a read ahead
    // of them under way is the recall's read. The future carries the failure of the read, if
    // any. Like a read ahead, and unlike the reads of loadSnapshotData, the read is given up by
    // giveUpReadsOtherThan while it has not begun.
    virtual std::shared_future<void> readSnapshotDataForRecall(unsigned long long snapshotId) = 0;
    // Gives up the reads ahead and the reads for a recall that have not begun, but those of the
    // snapshot given (the newest recall's): a newer request leaves nothing that older ones
    // asked for queued ahead of it. A read that something else waits for (a look-up, an
    // update, a pre-load) goes on. A snapshot given up is read again when next needed.
    virtual void giveUpReadsOtherThan(unsigned long long snapshotId) = 0;
    // The snapshot's current values become its saved values; changed records are written.
    // A snapshot not read yet is read first.
    virtual void saveSnapshotData(unsigned long long snapshotId) = 0;
    // In the file, every value of the snapshots' rows becomes their saved value, with one
    // statement over all of them, without reading them: the confirm of an edit of many
    // snapshots for those whose records are not in memory.
    virtual void saveStoredSnapshots(const std::vector<unsigned long long>& snapshotIds) = 0;
    // Drops the snapshots' cached records and gives up the reads of them under way: the next
    // use reads them again, after every statement handed in before (the file has been written
    // past what a read under way would bring).
    virtual void forgetSnapshotData(const std::vector<unsigned long long>& snapshotIds) = 0;
    // Starts finding the snapshots, with ids from first to last, whose stored rows hold a
    // value that differs from its saved one: found gets each such id once, on the database
    // thread. Reads the file, with every change handed in before; the future carries the
    // failure of the read, if any.
    virtual std::future<void> findSnapshotsWithUnsavedData(unsigned long long first, unsigned long long last,
                                                           std::function<void(unsigned long long)> found) = 0;
    // A snapshot just made, whose rows the file does not hold yet: its records start empty,
    // without a read of the file.
    virtual void startNewSnapshot(unsigned long long snapshotId) = 0;
    // Forgets the cached records of a deleted snapshot.
    virtual void removeSnapshotData(unsigned long long snapshotId) = 0;
    // Lets go of the cached records of every snapshot but the crash-recovery one, those in
    // inUse and the few read last, unless something beyond the cache holds one of their
    // records; they are read again when next needed. Called while no recall runs.
    virtual void releaseSnapshotData(const std::vector<unsigned long long>& inUse) = 0;
    // Whether the snapshot's records have been read and are cached.
    virtual bool holdsSnapshotData(unsigned long long snapshotId) const = 0;
    virtual void setAutosaveState(bool on) = 0;
    virtual void setSnapshotChangeListener(ISnapshotChangeListerner* listener) = 0;
};

} // namespace KestruneCore
