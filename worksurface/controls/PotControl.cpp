/*
 * Plays a pot that reports its position and shows the colour of its LED. The position flows only
 * to the host, and sendPosition() builds its message for a turn, an activation and a poll alike.
 * The colour flows from the host and is replayed by the connection after a change of identity or
 * an activation.
 */
#include "worksurface/controls/PotControl.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/serial/SerialMessage.h"

#include <algorithm>

namespace Kestrune::Worksurface {

namespace {
// A colour message of the pot's LED: red, green, blue and the brightness.
constexpr std::size_t ColorMessageBytes = 4;
} // namespace

void PotControl::setType(PotBinding::PotType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
    onControlIdChanged();
}

void PotControl::setPosition(int position)
{
    // Clamped before the comparison, so 600 becomes 511 and a following 700 changes and sends
    // nothing.
    const quint16 capped = quint16(std::clamp(position, 0, MaxPosition));
    if (capped == m_position)
        return;
    m_position = capped;
    emit positionChanged();
    sendPosition();
}

bool PotControl::handle(unsigned char section, const SerialMessage& message)
{
    if (!forMySection(section))
        return false;
    // The host asks for the position of every pot of the section.
    if (message.type() == SerialMessageType::PotPosition) {
        sendPosition();
        // Not consumed, so the poll goes on to the other pots of the section.
        return false;
    }
    if (!active() || message.type() != SerialMessageType::RgbLed || message.deviceId() != DeviceIdMap::PotLedId
        || message.bytes() != ColorMessageBytes)
        return false;
    m_color = QColor(message.getByte(0), message.getByte(1), message.getByte(2));
    emit colorChanged();
    return true;
}

quint8 PotControl::deviceId() const
{
    return DeviceIdMap::deviceId(PotType(m_type), elementIndex());
}

void PotControl::onControlIdChanged()
{
    // The LED is addressed by one fixed id whatever the pot's type, so deviceId() is not used
    // here.
    requestLastMessageFor(SerialMessageType::RgbLed, DeviceIdMap::PotLedId);
}

void PotControl::onActiveStatusChanged()
{
    if (active()) {
        onControlIdChanged();
        sendPosition();
        return;
    }
    m_color = QColor(0, 0, 0);
    emit colorChanged();
}

void PotControl::sendPosition() const
{
    // High byte first: 511 goes out as 1 and 255.
    sendFakeHardwareMessage(SerialMessage(SerialMessageType::PotPosition, deviceId(),
                                          {quint8(m_position >> 8), quint8(m_position & 0xFF)}, true));
}

} // namespace Kestrune::Worksurface
