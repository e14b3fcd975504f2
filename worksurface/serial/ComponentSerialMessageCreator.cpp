/*
 * Builds the messages for LEDs, faders, pots and meters by packing the arguments into payload
 * bytes behind a message type and a device id. Values wider than a byte go most significant byte
 * first, the order in which ByteBuffer reads a quint16. Values are not range-checked here.
 */
#include "worksurface/serial/ComponentSerialMessageCreator.h"

namespace Kestrune::Worksurface {

namespace {

quint8 highByte(quint16 value)
{
    // 0x03FF splits into 0x03 here and 0xFF in lowByte.
    return static_cast<quint8>(value >> 8);
}

quint8 lowByte(quint16 value)
{
    return static_cast<quint8>(value & 0xFF);
}

SerialMessage positionMessage(SerialMessageType type, quint8 id, quint16 position)
{
    // Shared by position, backstop and detent, which differ only in the message type.
    return SerialMessage(type, id, {highByte(position), lowByte(position)}, false);
}

} // namespace

SerialMessage ComponentSerialMessageCreator::CreateLedBrightnessMessage(quint8 id, quint8 brightness, bool flag)
{
    // The flag travels as a byte of its own, 1 for true and 0 for false.
    return SerialMessage(SerialMessageType::Led, id, {brightness, static_cast<quint8>(flag)}, false);
}

SerialMessage ComponentSerialMessageCreator::CreateFaderPositionMessage(quint8 id, quint16 position)
{
    return positionMessage(SerialMessageType::FaderPosition, id, position);
}

SerialMessage ComponentSerialMessageCreator::CreateFaderBackstopMessage(quint8 id, quint16 position)
{
    return positionMessage(SerialMessageType::FaderBackstop, id, position);
}

SerialMessage ComponentSerialMessageCreator::CreateFaderDetentMessage(quint8 id, quint16 position)
{
    return positionMessage(SerialMessageType::FaderDetent, id, position);
}

SerialMessage ComponentSerialMessageCreator::CreateFaderModeMessage(quint8 id, FaderMode mode)
{
    // The enumerator's number is sent as it is, so renumbering FaderMode changes what the device
    // receives.
    return SerialMessage(SerialMessageType::FaderMode, id, {static_cast<quint8>(mode)}, false);
}

SerialMessage ComponentSerialMessageCreator::CreateRgbLedColorMessage(quint8 id, quint32 colour, bool flag)
{
    // 0xFF8000 is sent as 255, 128, 0, followed by the flag; bits 24-31 of the colour are dropped.
    return SerialMessage(SerialMessageType::RgbLed, id,
                         {static_cast<quint8>((colour >> 16) & 0xFF), static_cast<quint8>((colour >> 8) & 0xFF),
                          static_cast<quint8>(colour & 0xFF), static_cast<quint8>(flag)},
                         false);
}

SerialMessage ComponentSerialMessageCreator::CreatePotPositionRequestMessage(quint8)
{
    // The payload is empty: the type alone makes the request.
    return SerialMessage(SerialMessageType::PotPosition, 0, {}, false);
}

SerialMessage ComponentSerialMessageCreator::CreateMeterLevelMessage(quint8 id, quint8 level)
{
    return SerialMessage(SerialMessageType::VuMeter, id, {level}, false);
}

SerialMessage ComponentSerialMessageCreator::CreateMeterPeakMessage(quint8 id, quint8 peak)
{
    return SerialMessage(SerialMessageType::PeakMeter, id, {peak}, false);
}

} // namespace Kestrune::Worksurface
