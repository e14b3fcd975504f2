#pragma once

#include "engine/protocol/EngineMessage.h"

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace EMS {

// The messenger's pending overridable writes: the newest write per engine address, taken
// out in ascending address order. Each address seen keeps its own slot, found through a flat
// open-addressing index; taking a write out or erasing it only marks its slot free, so a
// drain never goes back to the index, and the next burst to the same addresses finds its
// slots again without growing anything. The addresses wait in a list that is sorted only
// when they came out of order, so a burst of writes costs no heap block each and drains in
// one pass over contiguous memory. Addresses no longer written are dropped when the index
// would grow while most of them are free, and all storage goes when releaseStorage is
// called on an empty set.
// Not locked: used from the messenger's thread only.
class CoalescedWrites
{
public:
    bool empty() const { return m_live == 0; }
    std::size_t size() const { return m_live; }

    // Keeps `message` as the write pending for `key`, in place of one pending there.
    void put(quint64 key, const EngineMessage& message);
    void erase(quint64 key);
    void clear();
    // Gives the storage of an empty set back: a start-up or recall burst grows it to every
    // parameter of the console, which a quiet console would otherwise hold for nothing.
    void releaseStorage();

    // Removes every pending write that `matches` accepts.
    template <typename Predicate>
    void eraseIf(Predicate matches)
    {
        // Freeing the last pending write empties the list, which ends the loop.
        for (std::size_t i = m_head; i < m_order.size(); ++i) {
            const Entry& entry = m_order[i];
            if (isLive(entry) && matches(static_cast<const EngineMessage&>(m_slots[entry.slot].message)))
                release(entry.slot);
        }
    }

    // Hands the pending writes to `take` in ascending address order, each removed once
    // taken, for as long as `more` allows.
    template <typename More, typename Take>
    void takeInOrder(More more, Take take)
    {
        while (m_live > 0 && more()) {
            const Entry entry = nextLive();
            take(static_cast<const EngineMessage&>(m_slots[entry.slot].message));
            ++m_head;
            release(entry.slot);
        }
    }

private:
    static constexpr quint32 NoSlot = 0xFFFFFFFFu;

    // An address's storage. The generation is odd while a write waits there and goes up
    // each time the write is taken or erased, which leaves the address list's entries for
    // the address's earlier writes stale.
    struct Slot
    {
        EngineMessage message;
        quint64 key = 0;
        quint32 generation = 0;
    };
    struct Entry
    {
        quint64 key;
        quint32 slot;
        quint32 generation;
    };
    // An address in the index: its slot and the high half of its hash, which settles most
    // comparisons without reading the slot. Eight bytes, so that the index of a whole
    // console's parameters stays small in the cache.
    struct Bucket
    {
        quint32 hash = 0;
        quint32 slot = NoSlot;
    };

    static bool isPending(const Slot& slot) { return (slot.generation & 1u) != 0; }
    bool isLive(const Entry& entry) const { return m_slots[entry.slot].generation == entry.generation; }
    static quint32 hashOf(quint64 key);
    // The bucket holding `key`, or the empty bucket where it would go.
    std::size_t findBucket(quint64 key) const;
    // The empty bucket where an address known to be absent goes.
    std::size_t freeBucket(quint32 hash) const;
    // Frees the slot of a pending write.
    void release(quint32 slot);
    // Makes room in the index for one more address: drops the addresses with nothing
    // pending when they are at least half of those kept, or else doubles the index.
    void makeRoom();
    void dropFreeAddresses();
    void sortPending();
    Entry nextLive();
    void compact();

    std::vector<Bucket> m_buckets;
    int m_bucketBits = 0;
    // One per address in the index, pending or not.
    std::vector<Slot> m_slots;
    // Addresses in the order they came, m_order[m_head, m_sortedEnd) ascending; entries of
    // writes taken or erased meanwhile are skipped when reached.
    std::vector<Entry> m_order;
    std::size_t m_head = 0;
    std::size_t m_sortedEnd = 0;
    std::size_t m_live = 0;
    std::vector<Entry> m_mergeBuffer;
};

} // namespace EMS
