#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace Kestrune {
namespace Database {

// The chunks of the snapshot record pools that have gone, kept for the pools that come next.
// A session's records go at its close, and the next session's records are read right after
// it: the heap would take the freed chunks back one by one (merging each with its free
// neighbours) and the next reads would fault every page in again, zeroed. From the stock a
// chunk goes back to work as it is. Chunks stay in stock only up to a limit and only until
// release(), which the database thread calls once it has nothing to do for a while.
//
// Used from any thread.
class SnapshotChunkStock
{
public:
    static constexpr std::size_t DefaultLimit = std::size_t(1) << 30;

    // The one stock of the program. It is never destroyed: pools may go at any time, even
    // while the program ends.
    static SnapshotChunkStock& instance();

    explicit SnapshotChunkStock(std::size_t limit = DefaultLimit);
    ~SnapshotChunkStock();

    SnapshotChunkStock(const SnapshotChunkStock&) = delete;
    SnapshotChunkStock& operator=(const SnapshotChunkStock&) = delete;

    // A chunk of exactly bytes (a multiple of the fundamental alignment), aligned for any
    // object: a stocked one if there is one, otherwise a new one from the heap.
    void* take(std::size_t bytes);
    // The chunk goes to the stock, or back to the heap when the stock is full.
    void give(void* chunk, std::size_t bytes) noexcept;
    // Every stocked chunk goes back to the heap.
    void release() noexcept;

    std::size_t stockedBytes() const;

private:
    // The stocked chunks of one size. The pools use a handful of sizes.
    struct Shelf
    {
        std::size_t bytes;
        std::vector<void*> chunks;
    };

    Shelf* shelfFor(std::size_t bytes);

    const std::size_t m_limit;
    mutable std::mutex m_mutex;
    std::vector<Shelf> m_shelves;
    std::size_t m_stockedBytes = 0;
};

} // namespace Database
} // namespace Kestrune
