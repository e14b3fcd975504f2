/*
 * Mirrors one motor fader between the screen and the host. Writes from the screen update the state
 * and go out as made-up section messages, while host messages come in through handle() and change
 * the state without being sent back. A change of type or an activation asks the connection to
 * replay the last position, which arrives through handle() as well.
 */
#include "worksurface/controls/FaderControl.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

void FaderControl::setType(FaderBinding::FaderType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
    onControlIdChanged();
}

void FaderControl::setValue(unsigned short value)
{
    store(active() ? value : 0);
    // The position travels high byte first: 300 goes out as 1 and 44. While inactive the base
    // drops the message.
    sendFakeHardwareMessage(
        SerialMessage(SerialMessageType::FaderPosition, deviceId(), {quint8(value >> 8), quint8(value & 0xFF)}));
}

void FaderControl::setTouched(bool touched)
{
    if (m_touched != touched) {
        m_touched = touched;
        emit touchedChanged();
    }
    sendFakeHardwareMessage(SerialMessage(SerialMessageType::FaderTouch, deviceId(), {quint8(touched ? 1 : 0)}));
}

bool FaderControl::handle(unsigned char section, const SerialMessage& message)
{
    // A fader without a mapped element has the id NoComponent and must refuse even a message that
    // carries that same id.
    if (!active() || !forMySection(section) || message.deviceId() != deviceId()
        || deviceId() == DeviceIdMap::NoComponent)
        return false;
    switch (message.type()) {
    case SerialMessageType::FaderPosition:
        // A position with fewer than two bytes is consumed but leaves the value alone.
        if (message.bytes() >= 2)
            store(active() ? quint16(message.getByte(0) << 8 | message.getByte(1)) : 0);
        return true;
    case SerialMessageType::FaderTouch: {
        const bool touched = message.getByte(0) != 0;
        if (m_touched != touched) {
            m_touched = touched;
            emit touchedChanged();
        }
        return true;
    }
    case SerialMessageType::FaderBackstop:
    case SerialMessageType::FaderDetent:
        return true;
    default:
        return false;
    }
}

void FaderControl::componentComplete()
{
    emit valueChanged();
    emit touchedChanged();
}

quint8 FaderControl::deviceId() const
{
    return DeviceIdMap::deviceId(FaderType(m_type), elementIndex());
}

void FaderControl::onControlIdChanged()
{
    requestLastMessageFor(SerialMessageType::FaderPosition, deviceId());
}

void FaderControl::onActiveStatusChanged()
{
    if (active()) {
        onControlIdChanged();
        return;
    }
    m_value = 0;
    emit valueChanged();
}

void FaderControl::store(unsigned short value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

} // namespace Kestrune::Worksurface
