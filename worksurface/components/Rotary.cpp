/*
 * Turns the serial messages of one rotary encoder into signals on the handle it has lent out, and
 * sends its ring's colour back as LED messages. Releasing a handle darkens the ring and then calls
 * the global binding, if one is set. Flashing needs both the enabled flag and a nonzero interval;
 * a repeating task then alternates the ring between black and the stored colour. The mutex guards
 * the colour and flash settings, which run() shares with the setters, but not the handle or the
 * global target.
 */
#include "worksurface/components/Rotary.h"

#include "worksurface/bindings/IGlobalRotaryBindingTarget.h"
#include "worksurface/components/LentHandle.h"
#include "worksurface/components/RotaryHandle.h"
#include "worksurface/serial/ISerialMessageSender.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/tasks/ITaskHandle.h"
#include "worksurface/tasks/ITaskPool.h"

#include <QDebug>

namespace Kestrune::Worksurface {

Rotary::Rotary(quint8 id, quint8 ledId, quint8 switchId, quint8 sectionIndex, RotaryType type,
               std::shared_ptr<ISerialMessageSender> sender, std::shared_ptr<ITaskPool> taskPool)
    : m_id(id)
    , m_ledId(ledId)
    , m_switchId(switchId)
    , m_sectionIndex(sectionIndex)
    , m_type(type)
    , m_sender(std::move(sender))
    , m_taskPool(std::move(taskPool))
{
}

Rotary::~Rotary()
{
    // A holder may still keep the handle alive, so it is detached here and cannot call into a
    // destroyed rotary.
    if (m_handle)
        m_handle->detach();
}

bool Rotary::handle(const SerialMessage& message)
{
    // The copy keeps the handle alive through the emit, even if a slot releases it and m_handle is
    // reset.
    const auto handle = m_handle;
    if (message.deviceId() == m_id) {
        if (message.type() == SerialMessageType::RotaryTouch) {
            // Stored before the signal, which carries no value, so that a slot reading touched()
            // gets the new one; an empty payload keeps the old.
            m_touched = message.payload().get_or_default<bool>(0, m_touched);
            if (handle)
                emit handle->rotaryTouched();
            return true;
        }
        if (message.type() == SerialMessageType::RotarySteps) {
            const qint8 steps = message.payload().get_or_default<qint8>(0, 0);
            if (handle)
                emit handle->rotaryRotated(steps);
            return true;
        }
    }
    if (message.deviceId() == m_switchId && message.type() == SerialMessageType::SwitchState) {
        m_pressed = message.payload().get_or_default<bool>(0, m_pressed);
        if (handle)
            emit handle->rotaryPressed();
        return true;
    }
    return false;
}

void Rotary::onEvent(SectionEvent event)
{
    if (event != SectionEvent::Reset)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_flashInterval > 0)
        queueColor(m_color);
}

QColor Rotary::color() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_color;
}

void Rotary::sendColor(const QColor& color)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_color = color;
    queueColor(color);
}

bool Rotary::flashEnabled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flashEnabled;
}

void Rotary::setFlashEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (enabled == m_flashEnabled)
        return;
    m_flashEnabled = enabled;
    startOrStopFlashing();
}

quint32 Rotary::flashInterval() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flashInterval;
}

void Rotary::setFlashInterval(quint32 intervalMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (intervalMs == m_flashInterval)
        return;
    m_flashInterval = intervalMs;
    startOrStopFlashing();
}

std::weak_ptr<RotaryHandle> Rotary::takeHandle()
{
    // m_handle is emptied first, so the releaseHandle() that this sets off finds no match to
    // reset. m_mutex must not be held here, as releaseHandle() locks it.
    if (const auto lent = std::exchange(m_handle, {}))
        lent->release();
    {
        // A running flash task notices at its next tick and stops.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_flashEnabled = false;
        m_flashInterval = 0;
    }
    m_handle = makeLentHandle<RotaryHandle>(this);
    return m_handle;
}

void Rotary::releaseHandle(RotaryHandle* handle)
{
    {
        // The scope ends the lock before bind(), which may call takeHandle() and lock the same
        // non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_color = QColor(Qt::black);
        queueColor(m_color, ReleaseDelayMs);
    }
    if (m_handle.get() == handle)
        m_handle.reset();
    // The global binding takes the rotary back; it may well take a handle right now.
    if (m_globalTarget)
        m_globalTarget->bind();
}

int Rotary::setGlobalBindingTarget(IGlobalRotaryBindingTarget* target)
{
    // Only a second, different target is refused; null clears the current one, and setting the
    // same one again is accepted.
    if (target == m_globalTarget || !target || !m_globalTarget) {
        m_globalTarget = target;
        return m_handle ? AcceptedWithHandle : AcceptedWithoutHandle;
    }
    qWarning() << "Rotary global target can be bound only into one binding at the time. Rotary id:" << int(m_id);
    return Refused;
}

void Rotary::clearGlobalBindingTarget(IGlobalRotaryBindingTarget* target)
{
    if (target && target == m_globalTarget)
        m_globalTarget = nullptr;
}

void Rotary::run()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_flashEnabled && m_flashInterval > 0) {
        // Black would look the same in both phases, so nothing is sent.
        if (m_color == QColor(Qt::black))
            return;
        queueColor(m_flashPhase ? m_color : QColor(Qt::black));
        m_flashPhase = !m_flashPhase;
        return;
    }
    // Reached, for instance, after takeHandle() has cleared the settings without touching the
    // task.
    if (const auto task = m_flashTask.lock())
        task->cancel();
    m_flashTask.reset();
    m_flashPhase = false;
}

void Rotary::startOrStopFlashing()
{
    if (const auto task = m_flashTask.lock())
        task->cancel();
    m_flashTask.reset();
    if (m_flashEnabled && m_flashInterval > 0) {
        // An interval of 500 ms ticks every 250 ms: black now, the colour at 250, black again at
        // 500.
        m_flashTask = m_taskPool->addRepeatingTask(m_flashInterval / 2, weak_from_this());
        queueColor(QColor(Qt::black));
        m_flashPhase = true;
    } else {
        queueColor(m_color);
    }
}

void Rotary::queueColor(const QColor& color, quint32 delayMs)
{
    m_sender->sendRgbLedColour(m_ledId, color.rgb(), false, delayMs);
}

} // namespace Kestrune::Worksurface
