#include "core/session/DependencyResolver.h"

#include "core/session/CrossfadeManager.h"

#include <QThread>

namespace Kestrune::Core {

DependencyResolver::DependencyResolver() = default;

DependencyResolver::~DependencyResolver() = default;

template<>
std::shared_ptr<ICrossfadeManager> DependencyResolver::resolve<ICrossfadeManager>() const
{
    // The flag is set with release after the manager is stored, so an acquire read of it
    // also makes the stored manager visible here.
    if (!created())
        waitUntilCreated();
    if (!created())
        return {};
    return m_crossfadeManager;
}

void DependencyResolver::waitUntilCreated() const
{
    for (int poll = 0; poll < CreatedPollCount && !created(); ++poll)
        QThread::msleep(CreatedPollIntervalMs);
}

void DependencyResolver::createObjectsToResolve()
{
    m_crossfadeManager = std::make_shared<CrossfadeManager>();
}

void DependencyResolver::shutdownResolvedObjects()
{
    // Shut down once, in the thread that made it; a second call finds nothing.
    if (!m_crossfadeManager)
        return;
    m_crossfadeManager->shutdown();
    m_crossfadeManager.reset();
}

} // namespace Kestrune::Core
