/*
 * Keeps a section's outgoing messages in send order and lets each wait until its due time. The
 * send methods build a message and push it; pop unlinks the first one that is due. Entries live in
 * a vector and are linked by slot number, with an index from type and device id to the slot and a
 * list of free slots. One mutex guards all of these, and the private helpers expect it to be held.
 */
#include "worksurface/serial/SerialMessageQueue.h"

#include "worksurface/serial/ComponentSerialMessageCreator.h"
#include "worksurface/tasks/SteadyClock.h"


namespace Kestrune::Worksurface {

using Creator = ComponentSerialMessageCreator;

void SerialMessageQueue::sendFaderPosition(quint8 device, quint16 position)
{
    push(Creator::CreateFaderPositionMessage(device, position));
}

void SerialMessageQueue::sendFaderBackstop(quint8 device, quint16 position)
{
    push(Creator::CreateFaderBackstopMessage(device, position));
}

void SerialMessageQueue::sendFaderDetent(quint8 device, quint16 position)
{
    push(Creator::CreateFaderDetentMessage(device, position));
}

void SerialMessageQueue::sendFaderMode(quint8 device, FaderMode mode)
{
    push(Creator::CreateFaderModeMessage(device, mode));
}

void SerialMessageQueue::sendLedBrightness(quint8 device, quint8 brightness, bool flag, quint32 delayMs)
{
    push(Creator::CreateLedBrightnessMessage(device, brightness, flag), std::chrono::milliseconds(delayMs));
}

void SerialMessageQueue::sendRgbLedColour(quint8 device, quint32 colour, bool flag, quint32 delayMs)
{
    push(Creator::CreateRgbLedColorMessage(device, colour, flag), std::chrono::milliseconds(delayMs));
}

void SerialMessageQueue::sendPotPositionRequest(quint8 device)
{
    push(Creator::CreatePotPositionRequestMessage(device));
}

void SerialMessageQueue::sendMeterLevel(quint8 device, quint8 level)
{
    push(Creator::CreateMeterLevelMessage(device, level));
}

void SerialMessageQueue::sendMeterPeak(quint8 device, quint8 peak)
{
    push(Creator::CreateMeterPeakMessage(device, peak));
}

// Locked as well: the components may push from another thread while the connection asks.
bool SerialMessageQueue::empty() const
{
    const auto now = SteadyClock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    return firstDue(now) == NoSlot;
}

SerialMessage SerialMessageQueue::pop()
{
    // Callers must accept an invalid message even after empty() returned false: the lock is
    // released in between, and a push may have given the waiting entry a later due time.
    const auto now = SteadyClock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    const Slot slot = firstDue(now);
    if (slot == NoSlot)
        return {};
    Entry& entry = m_slots[slot];
    SerialMessage message = std::move(entry.message);
    // Clearing the index entry makes the next push of this type and device append a new entry
    // instead of updating a freed slot. The neighbours are then joined: taking B out of A, B, C
    // links A to C, and at either end m_first or m_last moves instead.
    indexOf(message) = NoSlot;
    (entry.previous == NoSlot ? m_first : m_slots[entry.previous].next) = entry.next;
    (entry.next == NoSlot ? m_last : m_slots[entry.next].previous) = entry.previous;
    entry.message = SerialMessage();
    entry.previous = NoSlot;
    // From here on next belongs to the free list, so the links to the neighbours must be repaired
    // before this.
    entry.next = m_free;
    m_free = slot;
    --m_size;
    return message;
}

void SerialMessageQueue::push(const SerialMessage& message)
{
    push(message, std::chrono::milliseconds(0));
}

std::size_t SerialMessageQueue::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_size;
}

void SerialMessageQueue::push(const SerialMessage& message, std::chrono::milliseconds delay)
{
    // The delay counts from the call, so time spent waiting for the lock does not add to it.
    const auto due = SteadyClock::now() + delay;
    std::lock_guard<std::mutex> lock(m_mutex);
    Slot& waiting = indexOf(message);
    if (waiting != NoSlot) {
        Entry& entry = m_slots[waiting];
        // The new due time applies as well as the new payload, while the place in the order stays.
        // An undelayed brightness still waiting when one with a delay of 100 ms arrives is not
        // sent; the later value goes out after the 100 ms.
        entry.due = due;
        entry.message.update(message);
        return;
    }
    Slot slot = m_free;
    if (slot != NoSlot) {
        m_free = m_slots[slot].next;
    } else {
        slot = static_cast<Slot>(m_slots.size());
        m_slots.emplace_back();
    }
    // This reference is taken only now because emplace_back may move the entries. The reference
    // into the index row stays good, as that row is not resized here.
    Entry& entry = m_slots[slot];
    entry.due = due;
    entry.message = message;
    entry.previous = m_last;
    entry.next = NoSlot;
    (m_last == NoSlot ? m_first : m_slots[m_last].next) = slot;
    m_last = slot;
    waiting = slot;
    ++m_size;
}

SerialMessageQueue::Slot SerialMessageQueue::firstDue(TimePoint now) const
{
    // Entries not yet due are passed over, so a message held back for 200 ms does not delay an
    // undelayed one behind it.
    Slot slot = m_first;
    while (slot != NoSlot && m_slots[slot].due > now)
        slot = m_slots[slot].next;
    return slot;
}

SerialMessageQueue::Slot& SerialMessageQueue::indexOf(const SerialMessage& message)
{
    // The type is one byte, so the 256 rows cover every value. A reset has type Invalid and device
    // 0 and is therefore indexed in row 23.
    std::vector<Slot>& row = m_index[static_cast<std::size_t>(message.type())];
    if (row.empty())
        row.assign(std::numeric_limits<quint8>::max() + 1, NoSlot);
    return row[message.deviceId()];
}

} // namespace Kestrune::Worksurface
