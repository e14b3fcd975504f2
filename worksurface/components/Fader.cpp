/*
 * Mediates between host, hand and motor for one fader. Reports from the device enter through
 * handle(), update the stored position and go on to the lent handle; host positions enter through
 * sendPosition and either go out or wait in m_pendingPosition. Touch release and the periodic
 * run() let the waiting one go. Binding starts with takeHandle and ends with releaseHandle, which
 * clears the lock, detent and backstop but keeps the mode. The mutex guards only the position and
 * the time of the last move.
 */
#include "worksurface/components/Fader.h"

#include "worksurface/components/FaderHandle.h"
#include "worksurface/components/LentHandle.h"
#include "worksurface/serial/ISerialMessageSender.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/tasks/SteadyClock.h"

#include <algorithm>

namespace Kestrune::Worksurface {

// The last move is dated back by the settle time so that the first host position need not wait.
Fader::Fader(quint8 id, quint8 sectionIndex, FaderType type, std::shared_ptr<ISerialMessageSender> sender,
             QObject* parent)
    : QObject(parent)
    , m_id(id)
    , m_sectionIndex(sectionIndex)
    , m_type(type)
    , m_sender(std::move(sender))
    , m_lastMove(SteadyClock::now() - HandMoveSettle)
    , m_releaseTime(SteadyClock::now())
{
}

Fader::~Fader()
{
    if (m_handle)
        m_handle->detach();
}

bool Fader::handle(const SerialMessage& message)
{
    if (message.deviceId() != m_id)
        return false;
    switch (message.type()) {
    case SerialMessageType::FaderTouch:
        touchChanged(message.payload().get_or_default<bool>(0, m_touched));
        return true;
    case SerialMessageType::FaderPosition: {
        quint16 position;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_position = message.payload().get_or_default<quint16>(0, m_position);
            m_lastMove = SteadyClock::now();
            position = m_position;
        }
        // While held or locked, the new position is stored but not reported; otherwise the hand
        // has the last word and a waiting host position is dropped.
        if (!m_hold && !m_lockEnabled) {
            m_pendingPosition = NoPosition;
            if (const auto handle = m_handle)
                emit handle->faderMoved(position);
        }
        return true;
    }
    default:
        return false;
    }
}

void Fader::onEvent(SectionEvent)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sender->sendFaderPosition(m_id, m_position);
    }
    m_sender->sendFaderMode(m_id, m_mode);
    m_sender->sendFaderDetent(m_id, m_detent);
    m_sender->sendFaderBackstop(m_id, m_backstop);
}

void Fader::sendPosition(quint16 position)
{
    // 600 becomes 511, so a host value can never look like NoPosition.
    position = std::min(position, MaxPosition);
    bool handMoved;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        handMoved = SteadyClock::now() - m_lastMove <= HandMoveSettle;
    }
    if (!m_touched && !m_hold && !m_lockEnabled && !handMoved) {
        sendPositionNow(position);
        m_pendingPosition = NoPosition;
    } else {
        m_pendingPosition = position;
    }
}

void Fader::sendDetent(quint16 position)
{
    if (position > MaxPosition || position == m_detent)
        return;
    m_detent = position;
    m_sender->sendFaderDetent(m_id, position);
}

void Fader::sendBackstop(quint16 position)
{
    if (position > MaxPosition || position == m_backstop)
        return;
    m_backstop = position;
    m_sender->sendFaderBackstop(m_id, position);
}

void Fader::sendMode(FaderMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    // The motor takes hold where the host last put the fader.
    if (mode == FaderMode::Protected) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sender->sendFaderPosition(m_id, m_position);
    }
    m_sender->sendFaderMode(m_id, mode);
}

void Fader::setRestMode(RestMode mode)
{
    m_restMode = mode;
}

void Fader::setLockEnabled(bool enabled)
{
    m_lockEnabled = enabled;
}

void Fader::setLockPosition(quint16 position)
{
    m_lockPosition = std::min(position, MaxPosition);
}

std::weak_ptr<FaderHandle> Fader::takeHandle()
{
    // Releasing the old handle runs the whole reset in releaseHandle, so m_hold must be set after
    // it.
    if (const auto lent = std::exchange(m_handle, {}))
        lent->release();
    m_hold = m_touched || m_mode == FaderMode::Free;
    m_handle = makeLentHandle<FaderHandle>(this, this);
    return m_handle;
}

void Fader::releaseHandle(FaderHandle* handle)
{
    // Guards only the pointer: takeHandle has already emptied m_handle when it releases the old
    // one, and the reset below must run all the same.
    if (m_handle.get() == handle)
        m_handle.reset();
    m_releaseTime = SteadyClock::now();
    m_pendingPosition = NoPosition;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The next binding's first position goes out at once.
        m_lastMove -= HandMoveSettle;
    }
    m_hold = false;
    m_lockEnabled = false;
    m_lockPosition = 0;
    // NoPosition differs from 0 too, so the first release sends 0 even if no detent was set.
    if (m_detent != 0) {
        m_detent = 0;
        m_sender->sendFaderDetent(m_id, 0);
    }
    if (m_backstop != 0) {
        m_backstop = 0;
        m_sender->sendFaderBackstop(m_id, 0);
    }
}

void Fader::run()
{
    const auto now = SteadyClock::now();
    quint16 position;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        position = m_position;
    }
    if (!m_handle) {
        // A new fader's NoPosition is not 0 either, so it is driven down as well. sendPosition
        // still waits out a recent hand move, and later ticks try again.
        if (m_restMode == RestMode::ForceMinimum && position != 0 && !m_touched && now - m_releaseTime > RestDelay)
            sendPosition(0);
    } else if (m_lockEnabled && !m_touched && m_lockPosition != position) {
        // Bypasses sendPosition, which would only park the value while locked.
        sendPositionNow(m_lockPosition);
    }

    if (m_mode == FaderMode::Free && m_hold && !m_touched) {
        // At 50 ms a tick, 300 ms keeps the hold and 350 ms ends it.
        if (now - m_releaseTime >= FreeHoldTime)
            m_hold = false;
        // Runs on each tick of the hold, so a waiting host position does not need its end.
        sendPendingPosition();
    }
}

void Fader::sendPositionNow(quint16 position)
{
    // Callers must not hold m_mutex, which is not recursive.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = position;
    m_sender->sendFaderPosition(m_id, position);
}

void Fader::sendPendingPosition()
{
    if (m_pendingPosition > MaxPosition || m_lockEnabled)
        return;
    const quint16 pending = std::exchange(m_pendingPosition, NoPosition);
    quint16 position;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        position = m_position;
    }
    if (pending != position)
        sendPositionNow(pending);
}

void Fader::touchChanged(bool touched)
{
    m_touched = touched;
    if (!touched) {
        m_hold = false;
        sendPendingPosition();
    }
    if (const auto handle = m_handle)
        emit handle->faderTouched(touched);
}

} // namespace Kestrune::Worksurface
