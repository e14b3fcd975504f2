/*
 * Plays the hardware's part for one button: a press goes out as a fake switch message, and LED
 * messages from the host set the brightness. The type helps to determine both the switch's and the
 * LED's ID, so changing it asks again for the last LED message.
 */
#include "worksurface/controls/ButtonControl.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

void ButtonControl::setType(ButtonBinding::ButtonType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
    onControlIdChanged();
}

void ButtonControl::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
    sendFakeHardwareMessage(SerialMessage(SerialMessageType::SwitchState, deviceId(), {quint8(pressed ? 1 : 0)}));
}

bool ButtonControl::handle(unsigned char section, const SerialMessage& message)
{
    // The last test keeps a button without a LED from taking messages addressed to NoComponent.
    if (!active() || !forMySection(section) || message.type() != SerialMessageType::Led
        || message.deviceId() != ledId() || ledId() == DeviceIdMap::NoComponent)
        return false;
    m_brightness = message.getByte(0);
    emit brightnessChanged();
    return true;
}

quint8 ButtonControl::deviceId() const
{
    return DeviceIdMap::deviceId(ButtonType(m_type), elementIndex());
}

quint8 ButtonControl::ledId() const
{
    // The buttons with a LED share their type's number with the LED's type.
    if (m_type < ButtonBinding::Mute || m_type > ButtonBinding::Overview)
        return DeviceIdMap::NoComponent;
    return DeviceIdMap::deviceId(LedType(m_type), elementIndex());
}

void ButtonControl::onControlIdChanged()
{
    requestLastMessageFor(SerialMessageType::Led, ledId());
}

void ButtonControl::onActiveStatusChanged()
{
    // handle() ignores messages while inactive, so the brightness drops to 0 and the last LED
    // message is requested on return.
    if (active()) {
        onControlIdChanged();
        return;
    }
    m_brightness = 0;
    emit brightnessChanged();
}

} // namespace Kestrune::Worksurface
