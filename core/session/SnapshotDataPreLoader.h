#pragma once

#include "core/session/ISnapshotDataPreLoader.h"

#include <future>
#include <vector>

class QString;

namespace Kestrune::Core {

// Queues the loads of every store before it waits for any, then waits for each in turn.
// A store that fails is logged and the others are still waited for.
class SnapshotDataPreLoader : public ISnapshotDataPreLoader
{
public:
    void addRepository(const std::shared_ptr<KestruneCore::ISnapshotAwareRepository>& repository) override;
    void preloadCrashRecovery() override;
    void preloadSnapshotFor(KestruneCore::ISnapshotContext* snapshot) override;

private:
    static void waitForAll(std::vector<std::future<void>> pending, const QString& failureText);

    std::vector<std::shared_ptr<KestruneCore::ISnapshotAwareRepository>> m_repositories;
};

} // namespace Kestrune::Core
