/*
 * Cuts small blocks from growing chunks by moving m_free forward, and keeps returned blocks in one
 * free list per rounded size. A request is served from its free list first, then from the rest of
 * the current chunk, then from a new chunk. Allocation and return repeat the same isPooled test
 * and rounding, so a block must come back with the size and alignment it was asked for.
 */
#include "database/snapshot/SnapshotRecordPool.h"

#include <new>
#include <thread>

namespace Kestrune {
namespace Database {

class SnapshotRecordPool::Guard
{
public:
    explicit Guard(std::atomic_flag& flag)
        : m_flag(flag)
    {
        // Acquire here pairs with release in the destructor, so the new holder sees what the last
        // one wrote to the lists and pointers.
        while (m_flag.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~Guard() { m_flag.clear(std::memory_order_release); }

    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    std::atomic_flag& m_flag;
};

SnapshotRecordPool::~SnapshotRecordPool() = default;

void* SnapshotRecordPool::allocate(std::size_t bytes, std::size_t alignment)
{
    if (!isPooled(bytes, alignment)) {
        if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return ::operator new(bytes, std::align_val_t(alignment));
        return ::operator new(bytes);
    }
    // Rounding keeps m_free aligned and leaves room for a FreeBlock link. With a granule of 16, 20
    // bytes become 32 and 0 bytes become 16.
    const std::size_t size = rounded(bytes == 0 ? 1 : bytes);
    const Guard guard(m_locked);
    if (FreeList* list = freeListFor(size); list && list->first) {
        FreeBlock* block = list->first;
        list->first = block->next;
        return block;
    }
    // Before the first chunk both pointers are null, so the difference is 0 and a chunk is added.
    if (std::size_t(m_end - m_free) < size)
        addChunk(size);
    void* block = m_free;
    m_free += size;
    return block;
}

void SnapshotRecordPool::deallocate(void* block, std::size_t bytes, std::size_t alignment) noexcept
{
    if (!block)
        return;
    if (!isPooled(bytes, alignment)) {
        if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(block, std::align_val_t(alignment));
        else
            ::operator delete(block);
        return;
    }
    const std::size_t size = rounded(bytes == 0 ? 1 : bytes);
    const Guard guard(m_locked);
    FreeList* list = freeListFor(size);
    if (!list) {
        try {
            m_freeLists.push_back({size, nullptr});
        } catch (const std::bad_alloc&) {
            // Without a list the block stays unused until the pool goes.
            return;
        }
        list = &m_freeLists.back();
    }
    // The link is written into the block's own memory, so the object in it must already be
    // destroyed.
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = list->first;
    list->first = freed;
}

std::size_t SnapshotRecordPool::reservedBytes() const
{
    const Guard guard(m_locked);
    return m_reservedBytes;
}

SnapshotRecordPool::FreeList* SnapshotRecordPool::freeListFor(std::size_t size)
{
    for (FreeList& list : m_freeLists) {
        if (list.size == size)
            return &list;
    }
    return nullptr;
}

void SnapshotRecordPool::addChunk(std::size_t atLeast)
{
    // Chunks start at 2048 bytes and double up to 65536. A first request of 4096 doubles only the
    // local size, so m_nextChunkSize still moves from 2048 to 4096.
    std::size_t size = m_nextChunkSize;
    while (size < atLeast)
        size *= 2;
    const std::size_t granules = size / sizeof(std::max_align_t);
    // If this or the allocation below throws, m_free, m_end and the counters are unchanged and the
    // pool stays usable.
    m_chunks.reserve(m_chunks.size() + 1);
    // Left uninitialised: every block is constructed before it is read.
    m_chunks.push_back(std::unique_ptr<std::max_align_t[]>(new std::max_align_t[granules]));
    m_free = reinterpret_cast<char*>(m_chunks.back().get());
    m_end = m_free + granules * sizeof(std::max_align_t);
    m_reservedBytes += granules * sizeof(std::max_align_t);
    if (m_nextChunkSize < LargestChunkSize)
        m_nextChunkSize *= 2;
}

} // namespace Database
} // namespace Kestrune
