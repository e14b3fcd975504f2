/*
 * Returns the current time from a replaceable function held in one shared place.
 */
#include "exo/ExoClock.h"

#include <utility>

namespace Quorvel::EXO {

namespace {
std::function<ExoClock::time_point()>& source()
{
    // Built on first use, so calls during static initialization also find it ready.
    static std::function<ExoClock::time_point()> installed;
    return installed;
}
} // namespace

ExoClock::time_point ExoClock::now()
{
    const auto& installed = source();
    return installed ? installed() : std::chrono::steady_clock::now();
}

void ExoClock::setSource(std::function<time_point()> source)
{
    ::Quorvel::EXO::source() = std::move(source);
}

} // namespace Quorvel::EXO
