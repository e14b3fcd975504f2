/*
 * Exercises the block pool directly, then the allocator that places shared records and container
 * nodes in it, and last the property list that starts in inline storage. The pool tests fill
 * blocks with patterns and read them back later, so memory given out twice shows as a wrong value,
 * while the reserved byte count tells whether a request was served from a chunk or from the heap.
 * The allocator tests follow ownership through a weak pointer to the pool, which expires once no
 * container, control block or local handle holds the pool.
 */
#include "database/snapshot/SnapshotRecordAllocator.h"
#include "database/snapshot/SnapshotRecordPool.h"
#include "database/snapshot/SqlPropertyList.h"
#include "database/snapshot/MappedSqlProperty.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <unordered_set>
#include <vector>

using Kestrune::Database::ISqlProperty;
using Kestrune::Database::MappedSqlProperty;
using Kestrune::Database::SnapshotRecordAllocator;
using Kestrune::Database::SnapshotRecordPool;
using Kestrune::Database::SqlPropertyList;

namespace {

bool aligned(const void* block, std::size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

// One allocation as the test remembers it: the size goes back with the block on return, and the
// pattern is the byte that fills all of it.
struct Block
{
    unsigned char* bytes;
    std::size_t size;
    unsigned char pattern;
};

} // namespace

TEST(SnapshotRecordPoolTest, BlocksAreAlignedApartAndAReturnedBlockServesTheNextOfItsSize)
{
    SnapshotRecordPool pool;
    std::vector<Block> blocks;
    // Each round walks through all sizes, so blocks of different sizes are taken in turn, from one
    // byte up to the pool's own limit.
    const std::size_t sizes[] = {1, 8, 24, 56, 64, 200, 1000, SnapshotRecordPool::LargestPooledBlock};
    // Wraps after 255: the 40 rounds take 320 blocks, so block 256 carries pattern 1 again like
    // block 0.
    unsigned char pattern = 1;
    for (int round = 0; round < 40; ++round) {
        for (const std::size_t size : sizes) {
            auto* bytes = static_cast<unsigned char*>(pool.allocate(size, alignof(std::max_align_t)));
            ASSERT_TRUE(aligned(bytes, alignof(std::max_align_t))) << size;
            std::memset(bytes, pattern, size);
            blocks.push_back({bytes, size, pattern++});
        }
    }
    // A block handed out twice, or overlapping another, would carry a later pattern.
    for (const Block& block : blocks) {
        for (std::size_t i = 0; i < block.size; ++i)
            ASSERT_EQ(block.bytes[i], block.pattern) << "block of " << block.size;
    }

    const Block returned = blocks[3];  // 56 bytes
    pool.deallocate(returned.bytes, returned.size, alignof(std::max_align_t));
    // The one free block has 56 bytes and must not serve 200. The first request for 56 gets it
    // back, and the second must get a different one.
    EXPECT_NE(pool.allocate(200, alignof(std::max_align_t)), returned.bytes) << "another size";
    EXPECT_EQ(pool.allocate(returned.size, alignof(std::max_align_t)), returned.bytes);
    EXPECT_NE(pool.allocate(returned.size, alignof(std::max_align_t)), returned.bytes) << "given out once";

    // blocks[3] was taken again above, so this loop returns each block once and none twice.
    for (const Block& block : blocks)
        pool.deallocate(block.bytes, block.size, alignof(std::max_align_t));
}

TEST(SnapshotRecordPoolTest, LargeAndOverAlignedBlocksComeFromTheHeapAndChunksGrowWithUse)
{
    SnapshotRecordPool pool;
    EXPECT_EQ(pool.reservedBytes(), 0u) << "nothing is taken before the first block";

    // Two separate reasons to bypass the chunks: one byte over the size limit here, and below a
    // small block with an alignment the pool does not serve.
    void* large = pool.allocate(SnapshotRecordPool::LargestPooledBlock + 1, alignof(std::max_align_t));
    void* overAligned = pool.allocate(64, 64);
    EXPECT_TRUE(aligned(overAligned, 64));
    // Checked while both blocks are still out, so a zero here means that neither of them took a
    // chunk.
    EXPECT_EQ(pool.reservedBytes(), 0u);
    pool.deallocate(large, SnapshotRecordPool::LargestPooledBlock + 1, alignof(std::max_align_t));
    pool.deallocate(overAligned, 64, 64);

    pool.allocate(48, alignof(std::max_align_t));
    const std::size_t first = pool.reservedBytes();
    EXPECT_GT(first, 0u);
    EXPECT_LT(first, 16u * 1024) << "a table with one row must not take a large chunk";

    // 2 MiB in blocks of 512 bytes is 4096 blocks. The reserve may exceed the 2097152 bytes by
    // less than an eighth, 262144, which bounds the unused rest of all chunks together.
    const std::size_t total = 2 * 1024 * 1024;
    for (std::size_t used = 0; used < total; used += 512)
        pool.allocate(512, alignof(std::max_align_t));
    EXPECT_GE(pool.reservedBytes(), total);
    EXPECT_LT(pool.reservedBytes(), total + total / 8) << "chunks are used up before the next is taken";
}

TEST(SnapshotRecordPoolTest, ThreadsTakingAndReturningBlocksAtOnceNeverShareOne)
{
    SnapshotRecordPool pool;
    constexpr int Threads = 4;
    constexpr int BlocksPerThread = 20000;
    // Sized before the threads start, and each thread appends only to its own inner vector, so the
    // test needs no lock of its own.
    std::vector<std::vector<std::uint64_t*>> kept(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&pool, &kept, t] {
            for (int i = 0; i < BlocksPerThread; ++i) {
                auto* block = static_cast<std::uint64_t*>(pool.allocate(48, alignof(std::max_align_t)));
                // Thread number in the upper half, iteration in the lower: thread 2 at iteration 5
                // writes 0x200000005, so no two blocks share a mark.
                const std::uint64_t mark = (std::uint64_t(t) << 32) | std::uint64_t(i);
                std::fill(block, block + 6, mark);
                // Even blocks go back at once and may be reused by any thread while the odd ones
                // stay out; a block shared by mistake would have its mark overwritten.
                if (i % 2 == 0)
                    pool.deallocate(block, 48, alignof(std::max_align_t));
                else
                    kept[t].push_back(block);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 0; t < Threads; ++t) {
        // Only odd iterations were kept, in order, so the marks run 1, 3, 5 and so on.
        int i = 1;
        for (const std::uint64_t* block : kept[t]) {
            const std::uint64_t mark = (std::uint64_t(t) << 32) | std::uint64_t(i);
            for (int word = 0; word < 6; ++word)
                ASSERT_EQ(block[word], mark) << "thread " << t << " block " << i;
            i += 2;
        }
    }
}

namespace {

// The object itself lives in a pool block, but its vector uses the default allocator, so the
// payload never counts towards the pool's reserve.
struct PooledRecord
{
    explicit PooledRecord(int v)
        : value(v)
    {
    }
    int value;
    std::vector<int> payload = std::vector<int>(16, 7);
};

} // namespace

// Records and cache entries of a snapshot hold its pool: records handed out to the model
// stay valid after the cache has gone, and the pool goes with the last of them.
TEST(SnapshotRecordAllocatorTest, ThePoolLivesUntilTheLastRecordEntryAndWeakReferenceHaveGone)
{
    // Weak, so that watching the pool does not keep it alive.
    std::weak_ptr<SnapshotRecordPool> watched;
    std::shared_ptr<PooledRecord> held;
    std::weak_ptr<PooledRecord> bound;
    {
        auto pool = std::make_shared<SnapshotRecordPool>();
        watched = pool;
        std::unordered_set<std::shared_ptr<PooledRecord>, std::hash<std::shared_ptr<PooledRecord>>,
                           std::equal_to<std::shared_ptr<PooledRecord>>,
                           SnapshotRecordAllocator<std::shared_ptr<PooledRecord>>>
            cache{SnapshotRecordAllocator<std::shared_ptr<PooledRecord>>(pool)};
        for (int i = 0; i < 500; ++i)
            cache.insert(std::allocate_shared<PooledRecord>(SnapshotRecordAllocator<PooledRecord>(pool), i));
        held = std::allocate_shared<PooledRecord>(SnapshotRecordAllocator<PooledRecord>(pool), 41);
        // Taken before held goes in, so this record belongs to the cache alone.
        bound = *cache.begin();
        // The set hashes pointers, not values: held is an entry of its own although the loop also
        // made a record with value 41.
        cache.insert(held);
        EXPECT_GT(pool->reservedBytes(), 500 * sizeof(PooledRecord));
    }
    // The cache and the local handle went with the block. What keeps the pool now is the allocator
    // copy in held's control block.
    ASSERT_FALSE(watched.expired()) << "a record is still held";
    EXPECT_EQ(held->value, 41);
    EXPECT_EQ(held->payload.size(), 16u);
    EXPECT_TRUE(bound.expired()) << "only the cache held it";

    // allocate_shared puts record and control block into one allocation, which is given back only
    // when the last weak reference goes. Destroying the record is therefore not enough to release
    // the pool.
    std::weak_ptr<PooledRecord> last = held;
    held.reset();
    EXPECT_FALSE(watched.expired()) << "a weak reference keeps the record's control block";
    bound.reset();
    last.reset();
    EXPECT_TRUE(watched.expired());
}

TEST(SnapshotRecordAllocatorTest, WithoutAPoolArraysAndObjectsComeFromTheHeap)
{
    SnapshotRecordAllocator<int> plain;
    EXPECT_FALSE(plain.pool());
    std::vector<int, SnapshotRecordAllocator<int>> values(plain);
    for (int i = 0; i < 1000; ++i)
        values.push_back(i);
    EXPECT_EQ(values[999], 999);
    auto record = std::allocate_shared<PooledRecord>(SnapshotRecordAllocator<PooledRecord>(), 3);
    EXPECT_EQ(record->value, 3);

    auto pool = std::make_shared<SnapshotRecordPool>();
    // Equality goes by the pool and not by the element type, as containers rebind the allocator to
    // their node types.
    EXPECT_TRUE(SnapshotRecordAllocator<int>(pool) == SnapshotRecordAllocator<double>(pool));
    EXPECT_TRUE(SnapshotRecordAllocator<int>(pool) != plain);
    // Arrays (bucket tables, vectors) never come from the pool.
    std::vector<int, SnapshotRecordAllocator<int>> pooledVector{SnapshotRecordAllocator<int>(pool)};
    // A hundred four-byte ints are 400 bytes, less than the 512-byte blocks the pool serves above,
    // so it is the array request and not its size that leads to the heap.
    pooledVector.assign(100, 5);
    EXPECT_EQ(pool->reservedBytes(), 0u);
}

TEST(SqlPropertyListTest, KeepsTheOrderOfAdditionAndDuplicatesBeyondItsInlineCapacity)
{
    const std::size_t count = SqlPropertyList::InlineCapacity * 2 + 3;
    // The list keeps plain pointers; owning each property through unique_ptr keeps its address
    // fixed while this vector grows.
    std::vector<std::unique_ptr<MappedSqlProperty<int>>> properties;
    SqlPropertyList list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    for (std::size_t i = 0; i < count; ++i) {
        properties.push_back(std::make_unique<MappedSqlProperty<int>>(nullptr, int(i)));
        list.push_back(properties.back().get());
        ASSERT_EQ(list.size(), i + 1);
        ASSERT_EQ(list.back(), properties.back().get());
        // Crossing the inline capacity keeps everything added before, in order.
        for (std::size_t j = 0; j <= i; ++j)
            ASSERT_EQ(list[j], properties[j].get()) << "after " << i + 1 << " additions";
    }
    list.push_back(properties.front().get());
    EXPECT_EQ(list.size(), count + 1);
    EXPECT_EQ(list.front(), list.back());

    std::size_t visited = 0;
    for (ISqlProperty* property : list) {
        // The position after the last distinct property must yield the first one again, the
        // duplicate added above.
        EXPECT_EQ(property, visited < count ? properties[visited].get() : properties.front().get());
        ++visited;
    }
    EXPECT_EQ(visited, count + 1);
}
