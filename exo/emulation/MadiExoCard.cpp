/*
 * Emulates a MADI card with two ports, driven from two sides. Frames from the host change the
 * transmit mode, SMUX or pass-through state, and each change is answered with one frame per port.
 * The connect methods change the pretended rack and report it unasked. Both ports share one
 * transmit mode, and SMUX is not a flag of its own but one of the values of that mode, so
 * setTransmitMode and setSmux have to respect each other's result. A card status request repeats
 * the device and rack reports from the stored state.
 */
#include "exo/emulation/MadiExoCard.h"

#include "exo/ExoMessage.h"

#include <utility>

namespace Quorvel::EXO::Emulation {

namespace {
// Frame types of the MADI card.
constexpr std::uint8_t TransmitMode = 35;
constexpr std::uint8_t DeviceType = 36;
constexpr std::uint8_t RackType = 40;
constexpr std::uint8_t RackCardType = 41;
constexpr std::uint8_t Passthrough = 44;
constexpr std::uint8_t PortSmux = 55;

// Device ids 0 and 1 are MADI ports A and B.
constexpr std::uint8_t PortA = 0;
constexpr std::uint8_t PortB = 1;

// The signal-count byte of a transmit mode: bits 0-6 the count, bit 7 set at 96 kHz.
constexpr std::uint8_t PilotraSignals = 0x39;
constexpr std::uint8_t MadiSignals = 0x40;
// Bit 7 plus 0x20, that is 32 signals at 96 kHz. The two values above have bit 7 clear and count
// 57 and 64.
constexpr std::uint8_t HighSpeedSignals = 0xA0;
constexpr std::uint8_t AutoSignals = 0;

std::uint8_t signalCount(MadiTransmitMode mode)
{
    switch (mode) {
    case MadiTransmitMode::Pilotra:
        return PilotraSignals;
    case MadiTransmitMode::Madi48K:
    case MadiTransmitMode::Madi96kSmux:
        return MadiSignals;
    case MadiTransmitMode::Madi96HighSpeed:
        return HighSpeedSignals;
    default:
        return AutoSignals;
    }
}

std::string bytes(std::uint8_t first, std::uint8_t second)
{
    return std::string{static_cast<char>(first), static_cast<char>(second)};
}

ExoMessage frame(std::uint8_t type, std::uint8_t device, std::initializer_list<std::uint8_t> data)
{
    return ExoMessage(static_cast<ExoMessageType>(type), device, data);
}
} // namespace

MadiExoCard::MadiExoCard(std::uint8_t slot, HostEngineType hostEngineType, IEmulationMessageSender* sender,
                         ExoCardType type, std::shared_ptr<IExoLogger> logger)
    : ExoCardBase(slot, sender, type, std::move(logger))
    , m_hostEngineType(hostEngineType)
{
}

std::string MadiExoCard::cardStatusData() const
{
    // Receive status of ports A and B, then two bytes the host does not read.
    switch (m_transmitMode) {
    case MadiTransmitMode::Pilotra:
        return std::string{static_cast<char>(PilotraSignals), 0, 0, 0};
    case MadiTransmitMode::Madi96HighSpeed:
        return std::string{static_cast<char>(HighSpeedSignals), static_cast<char>(HighSpeedSignals), 0, 0};
    default:
        // Auto, 48 kHz and SMUX modes all report 0x40 on port A and nothing on port B; only high
        // speed fills both ports.
        return std::string{static_cast<char>(MadiSignals), 0, 0, 0};
    }
}

void MadiExoCard::onCardStatusRequest() const
{
    sendDeviceType();
    if (m_rack == MadiRack::None)
        return;
    // With a rack connected, 15 more frames follow: one for the rack and one for each of its 14
    // places, empty ones included.
    sendRackType();
    for (std::uint8_t index = 0; index < RackCardCount; ++index)
        sendRackCardType(index);
}

void MadiExoCard::handleCardSpecificMessage(const ExoMessage& message)
{
    const auto type = static_cast<std::uint8_t>(message.type());
    switch (type) {
    case static_cast<std::uint8_t>(ExoMessageType::HostEngineType):
        sendHostType();
        break;
    case static_cast<std::uint8_t>(ExoMessageType::Pilotra):
        break;
    case TransmitMode:
        // The inner call runs first, so sendTransmitModes already finds the new mode stored when
        // it builds the frame for port B.
        sendTransmitModes(setTransmitMode(message.dataByte(0), message.dataByte(1)));
        break;
    case Passthrough:
        m_pilotraPassThrough = message.dataByte(0) == 1;
        sendPassThrough();
        break;
    case PortSmux:
        setSmux(message.dataByte(0) == 1);
        sendSmux();
        break;
    default:
        warning() << "Emulating MADI EXO card received unknown EXO message: " << type;
        break;
    }
}

void MadiExoCard::connectExoRack(MadiRack rack)
{
    if (rack == MadiRack::None && m_rack == MadiRack::None)
        return;
    m_rack = rack;
    // Connecting a rack, even the same one again, empties all places, so no card of the earlier
    // rack stays behind. Rack cards must therefore be connected after their rack.
    m_rackCards.fill(MadiRackCard::None);
    sendDeviceType();
    sendRackType();
}

void MadiExoCard::connectExoRackCard(MadiRackCard card, std::uint8_t index)
{
    if (index >= RackCardCount)
        return;
    m_rackCards[index] = card;
    sendRackCardType(index);
}

// Stores the mode and returns the data of port A's answer: the auto byte, then the signal-count
// byte. An auto byte of 1 wins over the count. An unknown count also ends in Auto, so a request of
// (0, 0x10) is answered with (1, 0).
std::string MadiExoCard::setTransmitMode(std::uint8_t autoByte, std::uint8_t count)
{
    if (autoByte == 1) {
        m_transmitMode = MadiTransmitMode::Auto;
        return bytes(1, AutoSignals);
    }
    switch (count) {
    case PilotraSignals:
        m_transmitMode = MadiTransmitMode::Pilotra;
        return bytes(0, PilotraSignals);
    case MadiSignals:
        // 48 kHz and SMUX share the byte 0x40, so it cannot tell them apart. A SMUX mode already
        // chosen through setSmux is kept; from another mode the card goes to 48 kHz.
        if (m_transmitMode != MadiTransmitMode::Madi96kSmux)
            m_transmitMode = MadiTransmitMode::Madi48K;
        return bytes(0, MadiSignals);
    case HighSpeedSignals:
        m_transmitMode = MadiTransmitMode::Madi96HighSpeed;
        return bytes(0, HighSpeedSignals);
    default:
        m_transmitMode = MadiTransmitMode::Auto;
        return bytes(1, AutoSignals);
    }
}

void MadiExoCard::setSmux(bool on)
{
    if (on) {
        // Pilotra mode is left alone; sendSmux then reports 0, which tells the host that SMUX did
        // not come on.
        if (m_transmitMode != MadiTransmitMode::Pilotra)
            m_transmitMode = MadiTransmitMode::Madi96kSmux;
    } else if (m_transmitMode == MadiTransmitMode::Madi96kSmux) {
        m_transmitMode = MadiTransmitMode::Madi48K;
    }
}

MadiDevice MadiExoCard::deviceType() const
{
    return m_rack != MadiRack::None ? MadiDevice::Rack : MadiDevice::Generic;
}

void MadiExoCard::sendHostType() const
{
    // The device id follows the rule of the host's own set message.
    const auto value = static_cast<std::uint8_t>(m_hostEngineType);
    // Engine types numbered from Kestrune upwards use device id 1, those below it 0, so the order
    // of the enum values matters here.
    const std::uint8_t device = value >= static_cast<std::uint8_t>(HostEngineType::Kestrune) ? 1 : 0;
    sendMessage(ExoMessage(ExoMessageType::HostEngineType, device, {value}));
}

void MadiExoCard::sendDeviceType() const
{
    sendMessage(frame(DeviceType, PortA, {static_cast<std::uint8_t>(deviceType())}));
}

void MadiExoCard::sendRackType() const
{
    sendMessage(frame(RackType, PortA, {static_cast<std::uint8_t>(m_rack)}));
}

void MadiExoCard::sendRackCardType(std::uint8_t index) const
{
    sendMessage(frame(RackCardType, PortA, {index, static_cast<std::uint8_t>(m_rackCards[index])}));
}

void MadiExoCard::sendTransmitModes(const std::string& answer) const
{
    sendMessage(ExoMessage(static_cast<ExoMessageType>(TransmitMode), PortA, answer));
    // Port B is derived from the stored mode and comes out equal to port A's answer: after a
    // high-speed request both carry (0, 0xA0).
    const std::uint8_t autoByte = m_transmitMode == MadiTransmitMode::Auto ? 1 : 0;
    sendMessage(frame(TransmitMode, PortB, {autoByte, signalCount(m_transmitMode)}));
}

void MadiExoCard::sendSmux() const
{
    const std::uint8_t on = m_transmitMode == MadiTransmitMode::Madi96kSmux ? 1 : 0;
    sendMessage(frame(PortSmux, PortA, {on}));
    sendMessage(frame(PortSmux, PortB, {on}));
}

void MadiExoCard::sendPassThrough() const
{
    const std::uint8_t on = m_pilotraPassThrough ? 1 : 0;
    sendMessage(frame(Passthrough, PortA, {on}));
    sendMessage(frame(Passthrough, PortB, {on}));
}

} // namespace Quorvel::EXO::Emulation
