#pragma once

#include <chrono>

namespace Kestrune::Worksurface {

class ITimeSource;

// The one time source of the surface model: queues, the task pool and the sections measure
// their intervals with it. It reads std::chrono::steady_clock unless another source is
// installed, which lets tests move time by hand.
class SteadyClock
{
public:
    using time_point = std::chrono::steady_clock::time_point;

    static time_point now();
    // Null goes back to the steady clock. The source must outlive its installation.
    static void install(const ITimeSource* source);
};

} // namespace Kestrune::Worksurface
