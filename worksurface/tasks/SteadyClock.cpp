/*
 * Serves the time from the installed source, or from std::chrono::steady_clock while there is
 * none.
 */
#include "worksurface/tasks/SteadyClock.h"

#include "worksurface/tasks/ITimeSource.h"

#include <atomic>

namespace Kestrune::Worksurface {

namespace {
std::atomic<const ITimeSource*> installedSource{nullptr};
} // namespace

SteadyClock::time_point SteadyClock::now()
{
    if (const ITimeSource* source = installedSource.load(std::memory_order_acquire))
        return source->now();
    return std::chrono::steady_clock::now();
}

void SteadyClock::install(const ITimeSource* source)
{
    // Pairs with the acquire load in now(): a thread that sees the pointer also sees the source as
    // it was set up before.
    installedSource.store(source, std::memory_order_release);
}

} // namespace Kestrune::Worksurface
