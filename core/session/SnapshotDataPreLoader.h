#pragma once

#include "core/session/ISnapshotDataPreLoader.h"

#include <cstddef>
#include <functional>
#include <future>
#include <vector>

class QString;

namespace Kestrune::Core {

// Queues the reads of every store before it waits for any, then waits for each in turn.
// A store that fails is logged and the others are still waited for.
class SnapshotDataPreLoader : public ISnapshotDataPreLoader
{
public:
    // Snapshots searched for unsaved values per round of reads: a round of the largest
    // snapshots takes the database thread a few tens of milliseconds.
    static constexpr std::size_t SnapshotsPerGroup = 20;

    void addRepository(const std::shared_ptr<KestruneCore::ISnapshotAwareRepository>& repository) override;
    void preloadCrashRecovery(const std::function<void()>& whileWaiting) override;
    bool markSnapshotsWithUnsavedData(const std::vector<KestruneCore::ISnapshotContext*>& snapshots,
                                      const std::function<void(int)>& progress,
                                      const std::function<void()>& whileWaiting) override;

private:
    // False when a stop request ended the wait.
    static bool waitForAll(std::vector<std::future<void>> pending, const QString& failureText,
                           const std::function<void()>& whileWaiting);

    std::vector<std::shared_ptr<KestruneCore::ISnapshotAwareRepository>> m_repositories;
};

} // namespace Kestrune::Core
