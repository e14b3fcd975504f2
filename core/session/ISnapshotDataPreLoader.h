#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace KestruneCore {
class ISnapshotAwareRepository;
class ISnapshotContext;
} // namespace KestruneCore

namespace Kestrune::Core {

// What a session load needs of every per-snapshot store before its first recall: the
// crash-recovery records, and which snapshots hold values that were never saved. The
// records of the other snapshots are read when first needed.
class ISnapshotDataPreLoader
{
public:
    virtual ~ISnapshotDataPreLoader() = default;

    // A null store or one already known is ignored.
    virtual void addRepository(const std::shared_ptr<KestruneCore::ISnapshotAwareRepository>& repository) = 0;
    // The crash-recovery records (snapshot id 0). While the stores read, whileWaiting, when
    // given, is called every few milliseconds.
    virtual void preloadCrashRecovery(const std::function<void()>& whileWaiting) = 0;
    // Every snapshot whose stored rows hold a value that was never saved is marked as having
    // unsaved changes; a mark it has is kept. The snapshots are gone through a group at a
    // time, in the order of their ids; after each group progress, when given, gets how many
    // have been dealt with. While the stores read, whileWaiting, when given, is called every
    // few milliseconds. False when a stop request ended it before the last group.
    virtual bool markSnapshotsWithUnsavedData(const std::vector<KestruneCore::ISnapshotContext*>& snapshots,
                                              const std::function<void(int)>& progress,
                                              const std::function<void()>& whileWaiting) = 0;
};

} // namespace Kestrune::Core
