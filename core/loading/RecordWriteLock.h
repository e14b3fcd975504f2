#pragma once

#include <memory>
#include <mutex>

namespace Kestrune::Core {

// The lock under which a bound object's records are written. It is shared, so a change
// report held back until a copy ends can keep it alive and read the record under it, as a
// report made at once does.
class RecordWriteLock : public std::enable_shared_from_this<RecordWriteLock>
{
public:
    mutable std::mutex lock;
};

} // namespace Kestrune::Core
