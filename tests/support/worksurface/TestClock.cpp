/*
 * Makes itself the surface model's time source for as long as it lives.
 */
#include "tests/support/worksurface/TestClock.h"

#include "worksurface/tasks/SteadyClock.h"

TestClock::TestClock()
    : m_now(std::chrono::steady_clock::time_point() + StartAfterEpoch)
{
    Kestrune::Worksurface::SteadyClock::install(this);
}

TestClock::~TestClock()
{
    // Clears the source even if another clock was installed meanwhile, so lifetimes shouldn't
    // overlap.
    Kestrune::Worksurface::SteadyClock::install(nullptr);
}
