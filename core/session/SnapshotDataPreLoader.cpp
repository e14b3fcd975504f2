#include "core/session/SnapshotDataPreLoader.h"

#include "core/loading/ISnapshotAwareRepository.h"
#include "common/StopRequest.h"
#include "core/session/ISnapshotContext.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <chrono>
#include <exception>

namespace Kestrune::Core {

namespace {
constexpr std::chrono::milliseconds kStopCheckInterval(20);
} // namespace

void SnapshotDataPreLoader::addRepository(const std::shared_ptr<KestruneCore::ISnapshotAwareRepository>& repository)
{
    if (!repository || std::find(m_repositories.begin(), m_repositories.end(), repository) != m_repositories.end())
        return;
    m_repositories.push_back(repository);
}

void SnapshotDataPreLoader::preloadCrashRecovery()
{
    std::vector<std::future<void>> pending;
    pending.reserve(m_repositories.size());
    for (const auto& repository : m_repositories)
        pending.push_back(repository->loadCrashRecoveryData());
    waitForAll(std::move(pending), QStringLiteral("Crash recovery preload failed. Exception was: "));
}

void SnapshotDataPreLoader::preloadSnapshotFor(KestruneCore::ISnapshotContext* snapshot)
{
    if (!snapshot)
        return;
    // A session load sets none of the snapshot's unsaved values back, not even in its own
    // recall, which binds every object afresh: the snapshot keeps its mark of unsaved
    // changes, and gets it when its records hold a value that was never saved, so that the
    // mark and the values agree after the load whatever the file said.
    snapshot->startSnapshotLoad(true);
    std::vector<std::future<void>> pending;
    pending.reserve(m_repositories.size());
    for (const auto& repository : m_repositories)
        pending.push_back(repository->loadSnapshotData(snapshot->snapshotId()));
    waitForAll(std::move(pending), QStringLiteral("Preload failed. Exception was: "));
    const unsigned long long id = snapshot->snapshotId();
    if (std::any_of(m_repositories.begin(), m_repositories.end(),
                    [id](const auto& repository) { return repository->hasUnsavedSnapshotData(id); }))
        snapshot->notifyDataHasUnsavedChanges();
    snapshot->endSnapshotLoad();
}

void SnapshotDataPreLoader::waitForAll(std::vector<std::future<void>> pending, const QString& failureText)
{
    // The database thread runs the loads in the order they were queued, so waiting for each
    // in turn blocks no longer than the last one takes. A stop request ends the wait: the
    // loads give up too, and the session load stops at its next step.
    for (std::future<void>& load : pending) {
        while (load.wait_for(kStopCheckInterval) != std::future_status::ready) {
            if (Kestrune::Common::StopRequest::isRaised())
                return;
        }
        if (Kestrune::Common::StopRequest::isRaised())
            return;
        try {
            load.get();
        } catch (const std::exception& e) {
            qCritical().noquote() << failureText + QString::fromUtf8(e.what());
        }
    }
}

} // namespace Kestrune::Core
