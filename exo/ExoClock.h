#pragma once

#include <chrono>
#include <functional>

namespace Quorvel::EXO {

// The card library's one time source: the steady clock, unless a test has installed its
// own source to step time by hand.
class ExoClock
{
public:
    using time_point = std::chrono::steady_clock::time_point;
    using duration = std::chrono::steady_clock::duration;

    static time_point now();
    // An empty function returns to the steady clock.
    static void setSource(std::function<time_point()> source);
};

} // namespace Quorvel::EXO
