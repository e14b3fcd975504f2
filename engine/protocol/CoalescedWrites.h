#pragma once

#include "engine/protocol/EngineMessage.h"

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace EMS {

// The messenger's pending overridable writes: the newest write per engine address, taken
// out in ascending address order. A flat open-addressing index finds an address's write;
// the addresses wait in a list that is sorted only when they came out of order, so a burst
// of writes costs no heap block each and drains in one pass over contiguous memory.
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
        std::vector<quint64> keys;
        for (std::size_t i = m_head; i < m_order.size(); ++i) {
            const Entry& entry = m_order[i];
            if (isLive(entry) && matches(m_slots[entry.slot].message))
                keys.push_back(entry.key);
        }
        for (const quint64 key : keys)
            erase(key);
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
            remove(findBucket(entry.key));
        }
    }

private:
    static constexpr quint32 NoSlot = 0xFFFFFFFFu;

    // A message's storage; the generation goes up each time the slot is freed, which leaves
    // the address list's entries for the slot's earlier writes stale.
    struct Slot
    {
        EngineMessage message;
        quint32 generation = 0;
    };
    struct Entry
    {
        quint64 key;
        quint32 slot;
        quint32 generation;
    };
    struct Bucket
    {
        quint64 key = 0;
        quint32 slot = NoSlot;
    };

    bool isLive(const Entry& entry) const { return m_slots[entry.slot].generation == entry.generation; }
    std::size_t home(quint64 key) const;
    // The bucket holding `key`, or the empty bucket where it would go.
    std::size_t findBucket(quint64 key) const;
    void remove(std::size_t bucket);
    void grow();
    void sortPending();
    Entry nextLive();
    void compact();

    std::vector<Bucket> m_buckets;
    int m_bucketBits = 0;
    std::vector<Slot> m_slots;
    std::vector<quint32> m_freeSlots;
    // Addresses in the order they came, m_order[m_head, m_sortedEnd) ascending; entries of
    // erased or replaced slots are skipped when reached.
    std::vector<Entry> m_order;
    std::size_t m_head = 0;
    std::size_t m_sortedEnd = 0;
    std::size_t m_live = 0;
    std::vector<Entry> m_mergeBuffer;
};

} // namespace EMS
