#include "worksurface/serial/SerialMessageQueue.h"

#include "worksurface/serial/ComponentSerialMessageCreator.h"
#include "worksurface/tasks/SteadyClock.h"

#include <algorithm>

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
    return std::none_of(m_entries.begin(), m_entries.end(), [now](const Entry& entry) { return entry.due <= now; });
}

SerialMessage SerialMessageQueue::pop()
{
    const auto now = SteadyClock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto due = std::find_if(m_entries.begin(), m_entries.end(),
                                  [now](const Entry& entry) { return entry.due <= now; });
    if (due == m_entries.end())
        return {};
    SerialMessage message = std::move(due->message);
    m_entries.erase(due);
    return message;
}

void SerialMessageQueue::push(const SerialMessage& message)
{
    push(message, std::chrono::milliseconds(0));
}

std::size_t SerialMessageQueue::size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

void SerialMessageQueue::push(const SerialMessage& message, std::chrono::milliseconds delay)
{
    const auto due = SteadyClock::now() + delay;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto waiting = std::find_if(m_entries.begin(), m_entries.end(),
                                      [&message](const Entry& entry) { return entry.message.equals(message); });
    if (waiting != m_entries.end()) {
        waiting->due = due;
        waiting->message.update(message);
        return;
    }
    m_entries.push_back({due, message});
}

} // namespace Kestrune::Worksurface
