#pragma once

#include <memory>

namespace KestruneCore {
class ISnapshotAwareRepository;
class ISnapshotContext;
} // namespace KestruneCore

namespace Kestrune::Core {

// Brings the stored records of a snapshot into every per-snapshot store before they are
// needed, and waits until all stores have them.
class ISnapshotDataPreLoader
{
public:
    virtual ~ISnapshotDataPreLoader() = default;

    // A null store or one already known is ignored.
    virtual void addRepository(const std::shared_ptr<KestruneCore::ISnapshotAwareRepository>& repository) = 0;
    // The crash-recovery records (snapshot id 0).
    virtual void preloadCrashRecovery() = 0;
    // A snapshot whose records hold a value that was never saved is marked as having unsaved
    // changes; a mark it has is kept.
    virtual void preloadSnapshotFor(KestruneCore::ISnapshotContext* snapshot) = 0;
};

} // namespace Kestrune::Core
