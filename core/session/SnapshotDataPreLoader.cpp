#include "core/session/SnapshotDataPreLoader.h"

#include "core/loading/ISnapshotAwareRepository.h"
#include "common/StopRequest.h"
#include "core/session/ISnapshotContext.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <unordered_set>

namespace Kestrune::Core {

namespace {
// How long the calling thread waits for a read before it turns to whileWaiting and to the
// stop request again.
constexpr std::chrono::milliseconds kWaitSlice(10);

// The ids the stores found, gathered on the database thread and read once every read of the
// round has ended. Shared with the reads, which may outlive a wait ended by a stop.
struct FoundSnapshots
{
    std::mutex mutex;
    std::unordered_set<unsigned long long> ids;
};
} // namespace

void SnapshotDataPreLoader::addRepository(const std::shared_ptr<KestruneCore::ISnapshotAwareRepository>& repository)
{
    if (!repository || std::find(m_repositories.begin(), m_repositories.end(), repository) != m_repositories.end())
        return;
    m_repositories.push_back(repository);
}

void SnapshotDataPreLoader::preloadCrashRecovery(const std::function<void()>& whileWaiting)
{
    std::vector<std::future<void>> pending;
    pending.reserve(m_repositories.size());
    for (const auto& repository : m_repositories)
        pending.push_back(repository->loadCrashRecoveryData());
    waitForAll(std::move(pending), QStringLiteral("Crash recovery preload failed. Exception was: "), whileWaiting);
}

bool SnapshotDataPreLoader::markSnapshotsWithUnsavedData(const std::vector<KestruneCore::ISnapshotContext*>& snapshots,
                                                         const std::function<void(int)>& progress,
                                                         const std::function<void()>& whileWaiting)
{
    // A session load sets none of a snapshot's unsaved values back, not even in its own
    // recall, which binds every object afresh: a snapshot keeps its mark of unsaved changes,
    // and gets it when its rows hold a value that was never saved, so that the mark and the
    // values agree after the load whatever the file said. The file answers that for every
    // snapshot without its records being made.
    std::vector<KestruneCore::ISnapshotContext*> byId;
    byId.reserve(snapshots.size());
    std::copy_if(snapshots.begin(), snapshots.end(), std::back_inserter(byId),
                 [](KestruneCore::ISnapshotContext* snapshot) { return snapshot != nullptr; });
    std::stable_sort(byId.begin(), byId.end(), [](const auto* left, const auto* right) {
        return left->snapshotId() < right->snapshotId();
    });

    // Every group's searches are asked for at once, so that they run side by side where the
    // database can; the groups are then taken in order, each telling how far the load is.
    struct Group
    {
        std::size_t start;
        std::size_t end;
        std::shared_ptr<FoundSnapshots> found;
        std::vector<std::future<void>> pending;
    };
    std::vector<Group> groups;
    for (std::size_t start = 0; start < byId.size(); start += SnapshotsPerGroup) {
        Group group{start, std::min(start + SnapshotsPerGroup, byId.size()), std::make_shared<FoundSnapshots>(), {}};
        const unsigned long long first = byId[group.start]->snapshotId();
        const unsigned long long last = byId[group.end - 1]->snapshotId();
        group.pending.reserve(m_repositories.size());
        for (const auto& repository : m_repositories) {
            group.pending.push_back(repository->findSnapshotsWithUnsavedData(
                first, last, [found = group.found](unsigned long long id) {
                    std::lock_guard<std::mutex> guard(found->mutex);
                    found->ids.insert(id);
                }));
        }
        groups.push_back(std::move(group));
    }
    for (Group& group : groups) {
        if (!waitForAll(std::move(group.pending), QStringLiteral("Preload failed. Exception was: "), whileWaiting))
            return false;
        {
            std::lock_guard<std::mutex> guard(group.found->mutex);
            for (std::size_t index = group.start; index < group.end; ++index) {
                if (group.found->ids.count(byId[index]->snapshotId()))
                    byId[index]->notifyDataHasUnsavedChanges();
            }
        }
        if (progress)
            progress(static_cast<int>(group.end));
    }
    return true;
}

bool SnapshotDataPreLoader::waitForAll(std::vector<std::future<void>> pending, const QString& failureText,
                                       const std::function<void()>& whileWaiting)
{
    // The database thread runs the reads in the order they were queued, so waiting for each
    // in turn blocks no longer than the last one takes; the caller's thread gets on with its
    // own work every few milliseconds meanwhile. A stop request ends the wait: the reads give
    // up too, and the session load stops at its next step.
    for (std::future<void>& load : pending) {
        while (load.wait_for(kWaitSlice) != std::future_status::ready) {
            if (Kestrune::Common::StopRequest::isRaised())
                return false;
            if (whileWaiting)
                whileWaiting();
        }
        if (Kestrune::Common::StopRequest::isRaised())
            return false;
        try {
            load.get();
        } catch (const std::exception& e) {
            qCritical().noquote() << failureText + QString::fromUtf8(e.what());
        }
    }
    return true;
}

} // namespace Kestrune::Core
