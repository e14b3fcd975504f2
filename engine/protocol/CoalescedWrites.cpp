#include "engine/protocol/CoalescedWrites.h"

#include <algorithm>

namespace EMS {

namespace {

constexpr int MinimumBucketBits = 6;
// Entries of consumed or stale writes tolerated in the address list beyond twice the pending
// writes before it is compacted.
constexpr std::size_t CompactionSlack = 1024;

template <typename Keyed>
bool byKey(const Keyed& a, const Keyed& b)
{
    return a.key < b.key;
}

} // namespace

quint32 CoalescedWrites::hashOf(quint64 key)
{
    // Fibonacci hashing: addresses differ mostly in their high (channel) and middle bits.
    return quint32((key * 0x9E3779B97F4A7C15ull) >> 32);
}

std::size_t CoalescedWrites::findBucket(quint64 key) const
{
    const quint32 hash = hashOf(key);
    const std::size_t mask = m_buckets.size() - 1;
    std::size_t i = hash >> (32 - m_bucketBits);
    for (;;) {
        const Bucket& bucket = m_buckets[i];
        if (bucket.slot == NoSlot || (bucket.hash == hash && m_slots[bucket.slot].key == key))
            return i;
        i = (i + 1) & mask;
    }
}

std::size_t CoalescedWrites::freeBucket(quint32 hash) const
{
    const std::size_t mask = m_buckets.size() - 1;
    std::size_t i = hash >> (32 - m_bucketBits);
    while (m_buckets[i].slot != NoSlot)
        i = (i + 1) & mask;
    return i;
}

void CoalescedWrites::makeRoom()
{
    const std::size_t addresses = m_slots.size();
    if (addresses > 0 && addresses - m_live >= m_live) {
        dropFreeAddresses();
        return;
    }
    std::vector<Bucket> old;
    old.swap(m_buckets);
    m_bucketBits = m_bucketBits == 0 ? MinimumBucketBits : m_bucketBits + 1;
    m_buckets.assign(std::size_t(1) << m_bucketBits, Bucket{});
    for (const Bucket& bucket : old) {
        if (bucket.slot != NoSlot)
            m_buckets[freeBucket(bucket.hash)] = bucket;
    }
}

// Keeps the index's size: at most half the addresses stay, so a quarter of it is in use.
// The pending writes are renumbered in the order they came, which the next drain walks.
void CoalescedWrites::dropFreeAddresses()
{
    compact();
    std::vector<Slot> kept;
    kept.reserve(m_order.size());
    std::fill(m_buckets.begin(), m_buckets.end(), Bucket{});
    for (Entry& entry : m_order) {
        const quint32 slot = quint32(kept.size());
        kept.push_back(std::move(m_slots[entry.slot]));
        entry.slot = slot;
        const quint32 hash = hashOf(entry.key);
        Bucket& bucket = m_buckets[freeBucket(hash)];
        bucket.hash = hash;
        bucket.slot = slot;
    }
    m_slots.swap(kept);
}

void CoalescedWrites::put(quint64 key, const EngineMessage& message)
{
    if (m_buckets.empty())
        makeRoom();
    std::size_t bucket = findBucket(key);
    if (m_buckets[bucket].slot == NoSlot) {
        // At most half the buckets in use keeps the probe sequences short.
        if ((m_slots.size() + 1) * 2 > m_buckets.size()) {
            makeRoom();
            bucket = findBucket(key);
        }
        m_buckets[bucket].hash = hashOf(key);
        m_buckets[bucket].slot = quint32(m_slots.size());
        m_slots.emplace_back().key = key;
    }
    const quint32 slotIndex = m_buckets[bucket].slot;
    Slot& slot = m_slots[slotIndex];
    slot.message = message;
    if (isPending(slot))
        return;
    ++slot.generation;
    ++m_live;

    const bool inOrder = m_sortedEnd == m_order.size() && (m_order.size() == m_head || m_order.back().key <= key);
    // Filled in place: a whole entry built aside and copied in costs a stalled load.
    Entry& entry = m_order.emplace_back();
    entry.key = key;
    entry.slot = slotIndex;
    entry.generation = slot.generation;
    if (inOrder)
        m_sortedEnd = m_order.size();
    if (m_order.size() - m_head > 2 * m_live + CompactionSlack
        || (m_head > CompactionSlack && m_head * 2 > m_order.size()))
        compact();
}

void CoalescedWrites::erase(quint64 key)
{
    if (m_buckets.empty())
        return;
    const Bucket& bucket = m_buckets[findBucket(key)];
    if (bucket.slot != NoSlot && isPending(m_slots[bucket.slot]))
        release(bucket.slot);
}

void CoalescedWrites::release(quint32 slot)
{
    ++m_slots[slot].generation;
    --m_live;
    if (m_live == 0) {
        m_order.clear();
        m_head = 0;
        m_sortedEnd = 0;
    }
}

void CoalescedWrites::clear()
{
    m_mergeBuffer.clear();
    m_buckets.clear();
    m_bucketBits = 0;
    m_slots.clear();
    m_order.clear();
    m_head = 0;
    m_sortedEnd = 0;
    m_live = 0;
}

void CoalescedWrites::releaseStorage()
{
    if (m_live != 0)
        return;
    clear();
    std::vector<Bucket>().swap(m_buckets);
    std::vector<Slot>().swap(m_slots);
    std::vector<Entry>().swap(m_order);
    std::vector<Entry>().swap(m_mergeBuffer);
}

void CoalescedWrites::sortPending()
{
    if (m_sortedEnd == m_order.size())
        return;
    const std::size_t middle = std::max(m_sortedEnd, m_head);
    std::sort(m_order.begin() + std::ptrdiff_t(middle), m_order.end(), byKey<Entry>);
    if (middle != m_head && byKey(m_order[middle], m_order[middle - 1])) {
        // The new writes are merged in from the back, through a buffer kept for the purpose:
        // only the entries above the lowest new address move, and no block is allocated.
        m_mergeBuffer.assign(m_order.begin() + std::ptrdiff_t(middle), m_order.end());
        std::size_t sorted = middle;
        std::size_t incoming = m_mergeBuffer.size();
        std::size_t out = m_order.size();
        while (incoming > 0) {
            if (sorted > m_head && byKey(m_mergeBuffer[incoming - 1], m_order[sorted - 1]))
                m_order[--out] = m_order[--sorted];
            else
                m_order[--out] = m_mergeBuffer[--incoming];
        }
        m_mergeBuffer.clear();
    }
    m_sortedEnd = m_order.size();
}

CoalescedWrites::Entry CoalescedWrites::nextLive()
{
    sortPending();
    while (!isLive(m_order[m_head]))
        ++m_head;
    return m_order[m_head];
}

void CoalescedWrites::compact()
{
    std::size_t kept = 0;
    std::size_t sortedKept = 0;
    for (std::size_t i = m_head; i < m_order.size(); ++i) {
        if (!isLive(m_order[i]))
            continue;
        m_order[kept++] = m_order[i];
        if (i < m_sortedEnd)
            sortedKept = kept;
    }
    m_order.resize(kept);
    m_head = 0;
    m_sortedEnd = sortedKept;
}

} // namespace EMS
