#pragma once

#include "worksurface/serial/ISerialMessageQueue.h"
#include "worksurface/serial/ISerialMessageSender.h"
#include "worksurface/serial/SerialMessage.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace Kestrune::Worksurface {

// The messages waiting for one section. A newer message of the same type for the same device
// replaces the waiting one in its place, so a fast-moving control costs one frame per pass
// of the connection, not one per change. The waiting message of a type and device is found
// through an index, so a push costs the same however many messages wait.
class SerialMessageQueue : public ISerialMessageSender, public ISerialMessageQueue
{
public:
    void sendFaderPosition(quint8 device, quint16 position) override;
    void sendFaderBackstop(quint8 device, quint16 position) override;
    void sendFaderDetent(quint8 device, quint16 position) override;
    void sendFaderMode(quint8 device, FaderMode mode) override;
    void sendLedBrightness(quint8 device, quint8 brightness, bool flag, quint32 delayMs) override;
    void sendRgbLedColour(quint8 device, quint32 colour, bool flag, quint32 delayMs) override;
    void sendPotPositionRequest(quint8 device) override;
    void sendMeterLevel(quint8 device, quint8 level) override;
    void sendMeterPeak(quint8 device, quint8 peak) override;

    bool empty() const override;
    SerialMessage pop() override;
    void push(const SerialMessage& message) override;

    // Every entry, due or not.
    std::size_t size() const;

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Slot = std::uint32_t;
    static constexpr Slot NoSlot = std::numeric_limits<Slot>::max();

    // A waiting message, linked to its neighbours in send order; a free slot is linked
    // through next to the next free one.
    struct Entry
    {
        TimePoint due;
        SerialMessage message;
        Slot previous = NoSlot;
        Slot next = NoSlot;
    };

    void push(const SerialMessage& message, std::chrono::milliseconds delay);
    // The first entry in send order that is due at the time given; NoSlot when none is.
    Slot firstDue(TimePoint now) const;
    // Where the index keeps the slot of the waiting message that the one given replaces:
    // the same type and device, as SerialMessage::equals compares them.
    Slot& indexOf(const SerialMessage& message);

    mutable std::mutex m_mutex;
    // Slots are reused, so a queue that has reached its size allocates no more.
    std::vector<Entry> m_slots;
    Slot m_first = NoSlot;
    Slot m_last = NoSlot;
    Slot m_free = NoSlot;
    std::size_t m_size = 0;
    // The slot of each waiting message by type, then device id; a type's row is made when
    // its first message arrives.
    std::array<std::vector<Slot>, 256> m_index;
};

} // namespace Kestrune::Worksurface
