/*
 * Drives two subclass hooks, one to make the objects and one to shut them down.
 */
#include "core/DependencyResolver.h"

namespace Kestrune {

DependencyResolver::DependencyResolver() = default;

DependencyResolver::~DependencyResolver() = default;

bool DependencyResolver::created() const
{
    return m_created.load(std::memory_order_acquire);
}

void DependencyResolver::start()
{
    createObjectsToResolve();
    // Set last, so a thread that reads true also sees everything the hook wrote.
    m_created.store(true, std::memory_order_release);
}

void DependencyResolver::shutdown()
{
    shutdownResolvedObjects();
}

} // namespace Kestrune
