/*
 * Emulates a RAZID card that holds a device name, two control ports and the network set-up of two
 * ports. The host's queries are answered from these fields, and its settings overwrite them. Each
 * kind of report has one send method, used both for a single query and by onCardStatusRequest,
 * which sends all of them in a row, so both ways give the same data. Name and control port
 * settings are answered with a fresh report, while a network setting is only stored and logged.
 */
#include "exo/emulation/RazidExoCard.h"

#include "exo/ExoMessage.h"
#include "exo/cards/RazidAddress.h"

#include <utility>
#include <vector>

namespace Quorvel::EXO::Emulation {

namespace {
// Frame types of the RAZID card.
constexpr std::uint8_t NetworkSetup = 96;
constexpr std::uint8_t SerialNumber = 97;
constexpr std::uint8_t DeviceName = 98;
constexpr std::uint8_t Version = 99;
constexpr std::uint8_t UsbLog = 100;
constexpr std::uint8_t ControlPorts = 101;

// Device ids: the host asks, the card reports, the host sets.
constexpr std::uint8_t HostQuery = 0;
constexpr std::uint8_t CardReport = 1;
constexpr std::uint8_t HostSetting = 2;

// First data byte of a network set-up frame.
constexpr std::uint8_t ReportRequest = 0;
constexpr std::uint8_t SetNetworkSetup = 1;
constexpr std::uint8_t NetworkSetupReport = 2;
// Command, port, three addresses of four bytes and the DHCP flag: 1 + 1 + 12 + 1.
constexpr std::size_t NetworkSetupSize = 15;

constexpr std::uint8_t ControlPortsMarker = 1;
// The marker and two 16-bit port numbers.
constexpr std::size_t ControlPortsSize = 5;

const char* const EmulatedSerialNumber = "emulation-1234";
constexpr std::uint8_t VersionMajor = 1;
constexpr std::uint8_t VersionMinor = 0;
constexpr std::uint8_t VersionBuild = 0;
constexpr std::uint8_t UsbLogWritten = 0;

constexpr std::uint32_t address(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    return std::uint32_t(a) << 24 | std::uint32_t(b) << 16 | std::uint32_t(c) << 8 | d;
}

ExoMessage frame(std::uint8_t type, std::uint8_t device, const std::vector<std::uint8_t>& data)
{
    return ExoMessage(static_cast<ExoMessageType>(type), device, data.data(), data.size());
}
} // namespace

RazidExoCard::RazidExoCard(std::uint8_t slot, IEmulationMessageSender* sender, std::shared_ptr<IExoLogger> logger)
    : ExoCardBase(slot, sender, ExoCardType::Razid, std::move(logger))
{
    // Port 0 starts with a fixed address and port 1 with DHCP on. The values are given by
    // position, so they depend on the field order of ip_config.
    m_portSetups[0] = {address(192, 168, 1, 10), address(255, 255, 255, 0), 0, false};
    m_portSetups[1] = {address(169, 254, 10, 0), address(255, 255, 255, 0), 0, true};
}

void RazidExoCard::sendRazidSerialNumber() const
{
    sendMessage(ExoMessage(static_cast<ExoMessageType>(SerialNumber), CardReport, std::string(EmulatedSerialNumber)));
}

void RazidExoCard::sendRazidDeviceName() const
{
    sendMessage(ExoMessage(static_cast<ExoMessageType>(DeviceName), CardReport, m_deviceName));
}

void RazidExoCard::sendRazidVersionNumber() const
{
    sendMessage(frame(Version, CardReport, {VersionMajor, VersionMinor, VersionBuild}));
}

void RazidExoCard::sendExternalControlNetworkPorts() const
{
    // Both ports go out low byte first. With the initial values 38691 (0x9723) and 2080 (0x0820)
    // the data is 01 23 97 20 08.
    sendMessage(frame(ControlPorts, CardReport,
                      {ControlPortsMarker, static_cast<std::uint8_t>(m_receivePort),
                       static_cast<std::uint8_t>(m_receivePort >> 8), static_cast<std::uint8_t>(m_sendPort),
                       static_cast<std::uint8_t>(m_sendPort >> 8)}));
}

void RazidExoCard::sendPortIpSetup(std::uint8_t port) const
{
    if (port >= PortCount)
        return;
    const ip_config& setup = m_portSetups[port];
    // The report has the same layout as the host's set frame and differs in the first byte, 2
    // instead of 1.
    std::vector<std::uint8_t> data{NetworkSetupReport, port};
    RazidAddress::append(data, setup.address);
    RazidAddress::append(data, setup.netmask);
    RazidAddress::append(data, setup.gateway);
    data.push_back(setup.dhcp ? 1 : 0);
    sendMessage(frame(NetworkSetup, CardReport, data));
}

void RazidExoCard::sendAllPortConfigurations() const
{
    for (std::uint8_t port = 0; port < PortCount; ++port)
        sendPortIpSetup(port);
}

void RazidExoCard::setPortConfiguration(std::uint8_t port, std::uint32_t address, std::uint32_t mask,
                                        std::uint32_t gateway, bool flag)
{
    if (port < PortCount)
        m_portSetups[port] = {address, mask, gateway, flag};
}

std::string RazidExoCard::cardStatusData() const
{
    return {};
}

void RazidExoCard::onCardStatusRequest() const
{
    sendRazidSerialNumber();
    sendRazidDeviceName();
    sendRazidVersionNumber();
    sendExternalControlNetworkPorts();
    sendAllPortConfigurations();
}

void RazidExoCard::handleCardSpecificMessage(const ExoMessage& message)
{
    const std::uint8_t device = message.deviceId();
    switch (static_cast<std::uint8_t>(message.type())) {
    case NetworkSetup:
        // Report requests and settings both arrive with device id 0 here; the first data byte
        // tells them apart. Device name and control port settings use device id 2 instead.
        if (device == HostQuery)
            handleNetworkSetup(message);
        break;
    case SerialNumber:
        if (device == HostQuery)
            sendRazidSerialNumber();
        break;
    case DeviceName:
        handleDeviceName(message);
        break;
    case Version:
        if (device == HostQuery)
            sendRazidVersionNumber();
        break;
    case UsbLog:
        if (device == HostQuery) {
            // Only the answer is emulated: it goes out at once, and no USB log is written here.
            sendMessage(frame(UsbLog, CardReport, {UsbLogWritten}));
            info() << "Emulating card wrote USB log.";
        }
        break;
    case ControlPorts:
        handleControlPorts(message);
        break;
    default:
        break;
    }
}

void RazidExoCard::handleNetworkSetup(const ExoMessage& message)
{
    const std::uint8_t command = message.dataByte(0);
    if (command == ReportRequest) {
        sendAllPortConfigurations();
    } else if (command == SetNetworkSetup && message.dataSize() == NetworkSetupSize) {
        // The exact size check makes sure that bytes 1 to 14 exist: the port at 1, the addresses
        // at 2, 6 and 10, the flag at 14. A port number of 2 or more changes nothing.
        setPortConfiguration(message.dataByte(1), RazidAddress::at(message, 2), RazidAddress::at(message, 6),
                             RazidAddress::at(message, 10), message.dataByte(14) != 0);
        info() << "Emulating card updated RAZID fixed network setup.";
    } else {
        warning() << "Emulating card received unknown Network setup.";
    }
}

void RazidExoCard::handleDeviceName(const ExoMessage& message)
{
    if (message.deviceId() == HostQuery) {
        sendRazidDeviceName();
    } else if (message.deviceId() == HostSetting) {
        const auto* data = message.data();
        // A std::string must not be built from a null pointer, so a frame without data gives an
        // empty name. The length comes from the frame and not from a terminating zero.
        m_deviceName = data ? std::string(reinterpret_cast<const char*>(data), message.dataSize()) : std::string();
        sendRazidDeviceName();
        info() << "Emulating card updated RAZID device name.";
    }
}

void RazidExoCard::handleControlPorts(const ExoMessage& message)
{
    if (message.deviceId() == HostQuery) {
        sendExternalControlNetworkPorts();
    } else if (message.deviceId() == HostSetting && message.dataSize() == ControlPortsSize) {
        // Low byte first, as in the report: bytes 0x23 and 0x97 give 0x9723, which is 38691. Byte
        // 0 holds the marker and is skipped.
        m_receivePort = static_cast<std::uint16_t>(message.dataByte(1) | message.dataByte(2) << 8);
        m_sendPort = static_cast<std::uint16_t>(message.dataByte(3) | message.dataByte(4) << 8);
        sendExternalControlNetworkPorts();
        info() << "Emulating card updated external port configuration.";
    } else {
        // A setting of the wrong size ends here with the stored ports unchanged, as does a frame
        // with another device id.
        warning() << "Emulating card received unknown External port configuration.";
    }
}

} // namespace Quorvel::EXO::Emulation
