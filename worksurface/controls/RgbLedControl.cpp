/*
 * Shows the colour the host gives one LED. A new type or an activation asks the connection for the
 * last colour message, and handle() takes the replay like a fresh one. While inactive the LED is
 * black and handle() leaves messages unconsumed.
 */
#include "worksurface/controls/RgbLedControl.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

void RgbLedControl::setType(RgbLedBinding::RgbLedType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
    onControlIdChanged();
}

bool RgbLedControl::handle(unsigned char section, const SerialMessage& message)
{
    if (!active() || !forMySection(section) || message.type() != SerialMessageType::RgbLed
        || message.deviceId() != deviceId() || deviceId() == DeviceIdMap::NoComponent)
        return false;
    m_color = QColor(message.getByte(0), message.getByte(1), message.getByte(2));
    emit colorChanged();
    return true;
}

quint8 RgbLedControl::deviceId() const
{
    return DeviceIdMap::deviceId(RgbLedType(m_type), elementIndex());
}

void RgbLedControl::onControlIdChanged()
{
    requestLastMessageFor(SerialMessageType::RgbLed, deviceId());
}

void RgbLedControl::onActiveStatusChanged()
{
    if (active()) {
        onControlIdChanged();
        return;
    }
    // Only the shown colour is lost; the connection still holds the last message for the next
    // activation.
    m_color = QColor(0, 0, 0);
    emit colorChanged();
}

} // namespace Kestrune::Worksurface
