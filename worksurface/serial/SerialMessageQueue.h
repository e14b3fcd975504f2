#pragma once

#include "worksurface/serial/ISerialMessageQueue.h"
#include "worksurface/serial/ISerialMessageSender.h"
#include "worksurface/serial/SerialMessage.h"

#include <chrono>
#include <deque>
#include <mutex>

namespace Kestrune::Worksurface {

// The messages waiting for one section. A newer message of the same type for the same device
// replaces the waiting one in its place, so a fast-moving control costs one frame per pass
// of the connection, not one per change.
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
    struct Entry
    {
        std::chrono::steady_clock::time_point due;
        SerialMessage message;
    };

    void push(const SerialMessage& message, std::chrono::milliseconds delay);

    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
};

} // namespace Kestrune::Worksurface
