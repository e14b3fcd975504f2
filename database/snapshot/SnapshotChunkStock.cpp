/*
 * Recycles memory chunks by exact size: give puts a chunk on the shelf of its size, and take pops
 * one from that shelf or asks the heap. One mutex guards the shelves and the byte count, which
 * have to change together. Chunks are allocated and freed outside the lock.
 */
#include "database/snapshot/SnapshotChunkStock.h"

#include <new>

namespace Kestrune {
namespace Database {

SnapshotChunkStock& SnapshotChunkStock::instance()
{
    static SnapshotChunkStock* const stock = new SnapshotChunkStock();
    return *stock;
}

SnapshotChunkStock::SnapshotChunkStock(std::size_t limit)
    : m_limit(limit)
{
}

SnapshotChunkStock::~SnapshotChunkStock()
{
    release();
}

void* SnapshotChunkStock::take(std::size_t bytes)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (Shelf* shelf = shelfFor(bytes); shelf && !shelf->chunks.empty()) {
            void* memory = shelf->chunks.back();
            shelf->chunks.pop_back();
            m_stockedBytes -= bytes;
            return memory;
        }
    }
    return ::operator new(bytes);
}

void SnapshotChunkStock::give(void* chunk, std::size_t bytes) noexcept
{
    if (!chunk)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The limit itself is still allowed: with a limit of 100 and 80 bytes stocked, a chunk of
        // 20 stays and one of 21 goes to the heap.
        if (m_stockedBytes + bytes <= m_limit) {
            try {
                Shelf* shelf = shelfFor(bytes);
                if (!shelf) {
                    m_shelves.push_back({bytes, {}});
                    shelf = &m_shelves.back();
                }
                // This may throw, so the bytes are counted only after it; a failed push leaves the
                // count right.
                shelf->chunks.push_back(chunk);
                m_stockedBytes += bytes;
                return;
            } catch (const std::bad_alloc&) {
                // No room to note it: it goes back to the heap.
            }
        }
    }
    ::operator delete(chunk);
}

void SnapshotChunkStock::release() noexcept
{
    std::vector<Shelf> released;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The swap empties the stock in one step, so other threads need not wait while the chunks
        // are freed.
        released.swap(m_shelves);
        m_stockedBytes = 0;
    }
    for (const Shelf& shelf : released) {
        for (void* chunk : shelf.chunks)
            ::operator delete(chunk);
    }
}

// The caller holds m_mutex, and the pointer is good only until m_shelves grows.
SnapshotChunkStock::Shelf* SnapshotChunkStock::shelfFor(std::size_t bytes)
{
    for (Shelf& shelf : m_shelves) {
        if (shelf.bytes == bytes)
            return &shelf;
    }
    return nullptr;
}

std::size_t SnapshotChunkStock::stockedBytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stockedBytes;
}

} // namespace Database
} // namespace Kestrune
