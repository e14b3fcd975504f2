/*
 * Follows the position of a pot and sets the colour of its LED, which has a device id of its own.
 * A repeating task requests the position until the first answer arrives in handle(). Each reading
 * then goes through the jitter filter, and an accepted one is signalled to the lent handle.
 */
#include "worksurface/components/Pot.h"

#include "worksurface/components/LentHandle.h"
#include "worksurface/components/PotHandle.h"
#include "worksurface/serial/ISerialMessageSender.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/tasks/ITaskHandle.h"
#include "worksurface/tasks/ITaskPool.h"

#include <algorithm>
#include <cstdlib>

namespace Kestrune::Worksurface {

bool Pot::PotPosition::add(quint16 reading)
{
    m_readings.push_front(reading);
    if (m_readings.size() > MaxReadings)
        m_readings.pop_back();
    if (reading == m_position)
        return false;
    // Two and four readings back (the new one is place 0) both next to it: the pot rocks
    // between two neighbouring steps.
    const auto near = [reading](quint16 other) { return std::abs(int(other) - int(reading)) <= 1; };
    // Readings 10, 11, 10, 11 are each accepted; the next 10 finds 10 at places 2 and 4 and is
    // refused, so the position stays 11. Place 4 exists from the fifth reading on.
    if (m_readings.size() > 4 && near(m_readings[2]) && near(m_readings[4]))
        return false;
    m_position = reading;
    return true;
}

Pot::Pot(quint8 id, quint8 ledId, quint8 sectionIndex, PotType type, std::shared_ptr<ISerialMessageSender> sender,
         std::shared_ptr<ITaskPool> taskPool)
    : m_id(id)
    , m_ledId(ledId)
    , m_sectionIndex(sectionIndex)
    , m_type(type)
    , m_sender(std::move(sender))
    , m_taskPool(std::move(taskPool))
{
}

Pot::~Pot()
{
    if (m_handle)
        m_handle->detach();
}

void Pot::startPotPositionRequest()
{
    m_requestTask = m_taskPool->addRepeatingTask(RequestIntervalMs, std::weak_ptr<Pot>(shared_from_this()));
}

void Pot::run()
{
    m_sender->sendPotPositionRequest(m_id);
}

bool Pot::handle(const SerialMessage& message)
{
    if (message.type() != SerialMessageType::PotPosition || message.deviceId() != m_id)
        return false;
    // An answer has come, so the requests can stop.
    if (const auto task = m_requestTask.lock())
        task->cancel();
    // Falling back to the current position makes add() return false, so nothing is signalled.
    // Larger values are cut to 511.
    const quint16 reading = std::min(message.payload().get_or_default<quint16>(0, m_position.position()), MaxPosition);
    if (m_position.add(reading)) {
        // The local copy keeps the handle alive if a slot releases it during the signal.
        if (const auto handle = m_handle)
            emit handle->potValueChanged(reading);
    }
    return true;
}

void Pot::onEvent(SectionEvent event)
{
    if (event == SectionEvent::Reset)
        queueColor();
}

void Pot::sendPotColor(const QColor& color)
{
    m_color = color;
    queueColor();
}

std::weak_ptr<PotHandle> Pot::takeHandle()
{
    if (const auto lent = std::exchange(m_handle, {}))
        lent->release();
    m_handle = makeLentHandle<PotHandle>(this);
    return m_handle;
}

void Pot::releaseHandle(PotHandle* handle)
{
    // When takeHandle() triggers this, m_handle is already empty and the test fails.
    if (m_handle.get() == handle)
        m_handle.reset();
    m_color = QColor(Qt::black);
    queueColor(ReleaseDelayMs);
}

void Pot::queueColor(quint32 delayMs)
{
    m_sender->sendRgbLedColour(m_ledId, m_color.rgb(), false, delayMs);
}

} // namespace Kestrune::Worksurface
