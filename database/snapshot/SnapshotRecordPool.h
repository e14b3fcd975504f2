#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace Kestrune {
namespace Database {

// The memory of one snapshot's records of one table and of their cache entries. A session
// holds some hundred thousand records per hundred snapshots, each a few small blocks; taken
// one by one from the heap, they cost as much to free at a close as to read at an open.
// Here they are cut from a few growing chunks that go back to the heap together when the
// last record, cache entry and weak reference of the snapshot has gone.
//
// Blocks come from any thread and go back from any thread; a returned block is reused for
// the next block of the same size. Larger or over-aligned blocks go straight to the heap.
// The lock is a spin lock: it is taken twice per record and held for a few instructions,
// and the records of one pool are nearly always made and dropped by one thread at a time.
class SnapshotRecordPool
{
public:
    static constexpr std::size_t LargestPooledBlock = 4096;

    SnapshotRecordPool() = default;
    ~SnapshotRecordPool();

    SnapshotRecordPool(const SnapshotRecordPool&) = delete;
    SnapshotRecordPool& operator=(const SnapshotRecordPool&) = delete;

    void* allocate(std::size_t bytes, std::size_t alignment);
    // bytes and alignment as handed to allocate.
    void deallocate(void* block, std::size_t bytes, std::size_t alignment) noexcept;

    // Bytes the chunks take from the heap, for tests and measurements.
    std::size_t reservedBytes() const;

private:
    static constexpr std::size_t Granule = alignof(std::max_align_t);
    static constexpr std::size_t FirstChunkSize = 2048;
    static constexpr std::size_t LargestChunkSize = 64 * 1024;

    struct FreeBlock
    {
        FreeBlock* next;
    };
    struct FreeList
    {
        std::size_t size;
        FreeBlock* first;
    };

    static bool isPooled(std::size_t bytes, std::size_t alignment)
    {
        return bytes <= LargestPooledBlock && alignment <= Granule;
    }
    static std::size_t rounded(std::size_t bytes) { return (bytes + Granule - 1) / Granule * Granule; }
    class Guard;

    FreeList* freeListFor(std::size_t size);
    void addChunk(std::size_t atLeast);

    mutable std::atomic_flag m_locked = ATOMIC_FLAG_INIT;
    std::vector<std::unique_ptr<std::max_align_t[]>> m_chunks;
    std::size_t m_reservedBytes = 0;
    std::size_t m_nextChunkSize = FirstChunkSize;
    char* m_free = nullptr;
    char* m_end = nullptr;
    // Few sizes per table: a short list searched in order.
    std::vector<FreeList> m_freeLists;
};

} // namespace Database
} // namespace Kestrune
