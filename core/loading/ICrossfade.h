#pragma once

#include <chrono>

namespace Kestrune::Core {

// One running ramp of a recalled value, stepped by the crossfade manager.
class ICrossfade
{
public:
    virtual ~ICrossfade() = default;

    // One step at `elapsed` since the manager's start; true once the ramp is over and the
    // crossfade may be destroyed.
    virtual bool advance(std::chrono::milliseconds elapsed) = 0;
};

} // namespace Kestrune::Core
