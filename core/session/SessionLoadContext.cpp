/*
 * Turns preload steps into signals and keeps registered tasks until its own destruction.
 */
#include "core/session/SessionLoadContext.h"

namespace Kestrune::Core {

SessionLoadContext::SessionLoadContext() = default;

SessionLoadContext::~SessionLoadContext()
{
    // Tasks run in the order they were added, while the members still exist; they must not throw,
    // since a destructor is noexcept by default.
    for (const auto& task : m_tasks)
        task();
}

void SessionLoadContext::startSessionLoad() {}

void SessionLoadContext::snapshotPreloadStarted(quint16 total)
{
    m_preloadTotal = total;
}

void SessionLoadContext::snapshotPreloadProgress(quint16 current)
{
    emit snapshotPreLoadingProgress(current, m_preloadTotal);
}

void SessionLoadContext::snapshotPreloadFinished()
{
    emit snapshotPreLoadingFinished();
    // A progress report after this would carry a total of 0.
    m_preloadTotal = 0;
}

void SessionLoadContext::addRunTaskBeforeSessionLoadFinished(const std::function<void()>& task)
{
    // An empty callable would only throw when the load ends.
    if (task)
        m_tasks.push_back(task);
}

} // namespace Kestrune::Core
