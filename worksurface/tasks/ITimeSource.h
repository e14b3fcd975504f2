#pragma once

#include <chrono>

namespace Kestrune::Worksurface {

// Where the surface model reads the time from; see SteadyClock.
class ITimeSource
{
public:
    virtual ~ITimeSource() = default;

    virtual std::chrono::steady_clock::time_point now() const = 0;
};

} // namespace Kestrune::Worksurface
