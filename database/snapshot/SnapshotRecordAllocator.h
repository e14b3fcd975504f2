#pragma once

#include "database/snapshot/SnapshotRecordPool.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Kestrune {
namespace Database {

// Hands single objects (records with their shared-pointer control blocks, cache entries)
// out of a snapshot's record pool, and arrays (bucket tables) out of the heap. Every copy
// holds the pool, so the pool lives until the last block cut from it has been returned.
// Without a pool it is the plain heap allocator.
template <typename T>
class SnapshotRecordAllocator
{
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    SnapshotRecordAllocator() noexcept = default;
    explicit SnapshotRecordAllocator(std::shared_ptr<SnapshotRecordPool> pool) noexcept
        : m_pool(std::move(pool))
    {
    }
    template <typename U>
    SnapshotRecordAllocator(const SnapshotRecordAllocator<U>& other) noexcept
        : m_pool(other.pool())
    {
    }

    T* allocate(std::size_t count)
    {
        if (count == 1 && m_pool)
            return static_cast<T*>(m_pool->allocate(sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(count);
    }

    void deallocate(T* block, std::size_t count) noexcept
    {
        if (count == 1 && m_pool)
            m_pool->deallocate(block, sizeof(T), alignof(T));
        else
            std::allocator<T>().deallocate(block, count);
    }

    const std::shared_ptr<SnapshotRecordPool>& pool() const noexcept { return m_pool; }

    template <typename U>
    bool operator==(const SnapshotRecordAllocator<U>& other) const noexcept
    {
        return m_pool == other.pool();
    }
    template <typename U>
    bool operator!=(const SnapshotRecordAllocator<U>& other) const noexcept
    {
        return !(*this == other);
    }

private:
    std::shared_ptr<SnapshotRecordPool> m_pool;
};

} // namespace Database
} // namespace Kestrune
