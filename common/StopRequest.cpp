#include "common/StopRequest.h"

#include <atomic>

namespace Kestrune::Common {

namespace {

// A signal handler may only touch a lock-free atomic.
std::atomic<bool> gRaised{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the stop request is set from a signal handler");

} // namespace

void StopRequest::raise() noexcept
{
    gRaised.store(true, std::memory_order_relaxed);
}

bool StopRequest::isRaised() noexcept
{
    return gRaised.load(std::memory_order_relaxed);
}

void StopRequest::clear() noexcept
{
    gRaised.store(false, std::memory_order_relaxed);
}

} // namespace Kestrune::Common
