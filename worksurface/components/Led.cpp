/*
 * Drives one button LED from its stored on state, brightness and flash settings. Calls from a
 * binding change these under the mutex and queue a brightness to the sender. While the LED is on
 * with flashing enabled and an interval above 0, a pool task calls run(), whose ticks alternate
 * between dark and lit. A section reset queues the stored state again.
 */
#include "worksurface/components/Led.h"

#include "worksurface/components/LedHandle.h"
#include "worksurface/components/LentHandle.h"
#include "worksurface/serial/ISerialMessageSender.h"
#include "worksurface/tasks/ITaskHandle.h"
#include "worksurface/tasks/ITaskPool.h"

namespace Kestrune::Worksurface {

Led::Led(quint8 id, quint8 sectionIndex, LedType type, std::shared_ptr<ISerialMessageSender> sender,
         std::shared_ptr<ITaskPool> taskPool)
    : m_id(id)
    , m_sectionIndex(sectionIndex)
    , m_type(type)
    , m_sender(std::move(sender))
    , m_taskPool(std::move(taskPool))
{
}

Led::~Led()
{
    // The handle's deletion is deferred, so it can outlive the LED and must lose its pointer here.
    if (m_handle)
        m_handle->detach();
}

bool Led::handle(const SerialMessage&)
{
    return false;
}

void Led::onEvent(SectionEvent event)
{
    if (event == SectionEvent::Reset)
        sendOn(m_on);
}

void Led::sendOn(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_on = on;
    queueBrightness(on ? m_brightness : 0);
    // sendOn(false) leaves the task to end itself in run(). If the LED comes on again before that
    // tick, the task still exists and carries on, so no second one is added.
    if (flashing() && m_flashTask.expired())
        startOrStopFlashing();
}

void Led::setLedBrightness(quint8 brightness)
{
    bool on;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (brightness == m_brightness)
            return;
        m_brightness = brightness;
        on = m_on;
    }
    // sendOn() locks the same non-recursive mutex, so it has to wait until the block above has
    // freed it. For an LED that is off, the new brightness is just stored.
    if (on)
        sendOn(true);
}

bool Led::flashEnabled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flashEnabled;
}

void Led::setFlashEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (enabled == m_flashEnabled)
        return;
    m_flashEnabled = enabled;
    startOrStopFlashing();
}

quint32 Led::flashInterval() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flashInterval;
}

void Led::setFlashInterval(quint32 intervalMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (intervalMs == m_flashInterval)
        return;
    m_flashInterval = intervalMs;
    startOrStopFlashing();
}

std::weak_ptr<LedHandle> Led::takeHandle()
{
    // Done before locking, because release() comes back through releaseHandle(), which takes the
    // mutex itself.
    if (const auto lent = std::exchange(m_handle, {}))
        lent->release();
    {
        // A running flash task notices at its next tick and stops.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_flashEnabled = false;
        m_flashInterval = 0;
    }
    m_handle = makeLentHandle<LedHandle>(this);
    return m_handle;
}

void Led::releaseHandle(LedHandle* handle)
{
    if (m_handle.get() == handle)
        m_handle.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The brightness is kept, so the next binding starts with the last one set.
    m_on = false;
    queueBrightness(0, ReleaseDelayMs);
}

void Led::run()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (flashing()) {
        const bool dark = m_flashPhase;
        m_flashPhase = !m_flashPhase;
        queueBrightness(dark ? 0 : m_brightness, FlashDelayMs);
        return;
    }
    // Flashing has ended, so the task cancels itself; the cleared pointer lets sendOn() start
    // another.
    if (const auto task = m_flashTask.lock())
        task->cancel();
    m_flashTask.reset();
    m_flashPhase = false;
}

void Led::startOrStopFlashing()
{
    if (const auto task = m_flashTask.lock())
        task->cancel();
    m_flashTask.reset();
    if (flashing()) {
        // One flash takes two ticks: an interval of 500 ms gives a tick every 250 ms.
        m_flashTask = m_taskPool->addRepeatingTask(m_flashInterval / 2, weak_from_this());
        queueBrightness(0);
        m_flashPhase = true;
    } else {
        queueBrightness(m_on ? m_brightness : 0);
    }
}

void Led::queueBrightness(quint8 brightness, quint32 delayMs)
{
    m_sender->sendLedBrightness(m_id, brightness, false, delayMs);
}

} // namespace Kestrune::Worksurface
