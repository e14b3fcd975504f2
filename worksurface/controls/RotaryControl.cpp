/*
 * Plays an encoder whose parts are addressed separately: turning and touch use deviceId(), the
 * push switch uses rotarySwitchId() and the ring uses ringId(). Turns, touches and presses go only
 * to the host, through the base, which drops them while inactive. The ring's colour comes from the
 * host, directly or as a replay after a change of identity or an activation.
 */
#include "worksurface/controls/RotaryControl.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

void RotaryControl::setType(RotaryBinding::RotaryType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
    onControlIdChanged();
}

void RotaryControl::setTouched(bool touched)
{
    if (m_touched != touched) {
        m_touched = touched;
        emit touchedChanged();
    }
    // Outside the check, so a touch is reported on every write, even an unchanged one.
    sendFakeHardwareMessage(SerialMessage(SerialMessageType::RotaryTouch, deviceId(), {quint8(touched ? 1 : 0)}));
}

void RotaryControl::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
    sendFakeHardwareMessage(SerialMessage(SerialMessageType::SwitchState,
                                          DeviceIdMap::rotarySwitchId(RotaryType(m_type), elementIndex()),
                                          {quint8(pressed ? 1 : 0)}));
}

void RotaryControl::rotate(signed char amount)
{
    // The cast keeps the sign as two's complement: one step to the left, -1, goes out as 255.
    sendFakeHardwareMessage(SerialMessage(SerialMessageType::RotarySteps, deviceId(), {quint8(amount)}));
}

bool RotaryControl::handle(unsigned char section, const SerialMessage& message)
{
    if (!active() || !forMySection(section) || message.type() != SerialMessageType::RgbLed
        || message.deviceId() != ringId() || ringId() == DeviceIdMap::NoComponent)
        return false;
    m_color = QColor(message.getByte(0), message.getByte(1), message.getByte(2));
    emit colorChanged();
    return true;
}

quint8 RotaryControl::deviceId() const
{
    return DeviceIdMap::deviceId(RotaryType(m_type), elementIndex());
}

quint8 RotaryControl::ringId() const
{
    return DeviceIdMap::rotaryLedId(RotaryType(m_type), elementIndex());
}

void RotaryControl::onControlIdChanged()
{
    requestLastMessageFor(SerialMessageType::RgbLed, ringId());
}

void RotaryControl::onActiveStatusChanged()
{
    if (active()) {
        onControlIdChanged();
        return;
    }
    // Touch and press keep their state; only the ring goes dark.
    m_color = QColor(0, 0, 0);
    emit colorChanged();
}

} // namespace Kestrune::Worksurface
