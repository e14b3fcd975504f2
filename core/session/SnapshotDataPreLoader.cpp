#include "core/session/SnapshotDataPreLoader.h"

#include "core/loading/ISnapshotAwareRepository.h"
#include "core/session/ISnapshotContext.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <chrono>
#include <exception>

namespace Kestrune::Core {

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
    snapshot->startSnapshotLoad(false);
    std::vector<std::future<void>> pending;
    pending.reserve(m_repositories.size());
    for (const auto& repository : m_repositories)
        pending.push_back(repository->loadSnapshotData(snapshot->snapshotId()));
    waitForAll(std::move(pending), QStringLiteral("Preload failed. Exception was: "));
    snapshot->endSnapshotLoad();
}

void SnapshotDataPreLoader::waitForAll(std::vector<std::future<void>> pending, const QString& failureText)
{
    // Takes whichever load is done first, the search starting again at the front each time;
    // the database thread finishes them in any order.
    while (!pending.empty()) {
        for (std::size_t index = 0; index < pending.size(); ++index) {
            const auto position = pending.begin() + static_cast<std::ptrdiff_t>(index);
            bool ready = false;
            try {
                ready = position->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            } catch (const std::exception& e) {
                qCritical().noquote() << failureText + QString::fromUtf8(e.what());
                pending.erase(position);
                break;
            }
            if (!ready)
                continue;
            std::future<void> done = std::move(*position);
            pending.erase(position);
            try {
                done.get();
            } catch (const std::exception& e) {
                qCritical().noquote() << failureText + QString::fromUtf8(e.what());
            }
            break;
        }
    }
}

} // namespace Kestrune::Core
