/*
 * Turns host settings into messages on the card's queue, and the card's reports into listener
 * calls and log lines. A network or port setting also starts a countdown, which processEvents uses
 * up by queueing paced status requests; the matching report, arriving through processCardMessage,
 * can end it early. Two pending flags record which settings still await a report, and both share
 * that single countdown. processEvents has to be called repeatedly, or no re-request goes out. The
 * device name and the USB log command are sent once, without re-requests.
 */
#include "exo/cards/ExoRazidCard.h"

#include "exo/cards/RazidAddress.h"
#include "exo/ip_config.h"

#include <algorithm>
#include <vector>

namespace Quorvel::EXO {

namespace {

// Codes of the card's own messages. They are cast to ExoMessageType for sending, and
// processCardMessage casts the received type back to a byte to compare with them.
enum RazidMessage : std::uint8_t
{
    NetworkSetup = 96,
    SerialNumber = 97,
    DeviceName = 98,
    Version = 99,
    UsbLog = 100,
    ControlPorts = 101,
};

// Device bytes: what the host asks or commands, what it sets, what the card reports.
constexpr std::uint8_t HostQuery = 0;
constexpr std::uint8_t CardReport = 1;
constexpr std::uint8_t HostSetting = 2;
// Command byte, port byte, three addresses of four bytes and the DHCP byte: 1 + 1 + 12 + 1 = 15.
constexpr std::size_t NetworkSetupSize = 15;
constexpr std::uint8_t SetNetworkSetup = 1;
constexpr std::uint8_t NetworkSetupReport = 2;
constexpr std::size_t ControlPortsSize = 5;
constexpr std::size_t VersionSize = 3;
// Counted in bytes, since setDeviceName cuts the name with substr.
constexpr std::size_t LargestName = 64;

// Wraps an address word so that the log lines stream it as an ip_config instead of a bare number.
ip_config address(std::uint32_t value)
{
    ip_config config;
    config.address = value;
    return config;
}

// Takes exactly dataSize() bytes, so the text needs no terminating zero and a zero byte inside it
// is kept.
std::string textOf(const ExoMessage& message)
{
    return std::string(reinterpret_cast<const char*>(message.data()), message.dataSize());
}

} // namespace

ExoRazidCard::ExoRazidCard(std::uint8_t version, std::string fpgaVersion,
                           const std::shared_ptr<IExoRazidCardListener>& listener,
                           const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                           const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot)
    : ExoCardBase(ExoCardType::Razid, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot, {})
{
}

void ExoRazidCard::writeCardDataToUsbLog()
{
    log(LogLevel::Info) << "Writing RAZID log to USB...";
    // The command has no data. Its outcome comes back later as a UsbLog message, which
    // processCardMessage passes on as usbLogWriteResult.
    queueMessage(ExoMessage(static_cast<ExoMessageType>(UsbLog), HostQuery, nullptr, 0));
}

void ExoRazidCard::setDeviceName(const std::string& name)
{
    // A name of 70 bytes goes out as its first 64, while the log line below shows all of it. A
    // shorter name is sent whole.
    queueMessage(ExoMessage(static_cast<ExoMessageType>(DeviceName), HostSetting, name.substr(0, LargestName)));
    log(LogLevel::Debug) << "Send RAZID device name: " << name;
}

void ExoRazidCard::setExternalControlPorts(std::uint16_t receivePort, std::uint16_t sendPort)
{
    // Each port goes low byte first, the order receiveControlPorts reads: 12345 is 0x3039 and is
    // sent as 57, 48.
    queueMessage(ExoMessage(static_cast<ExoMessageType>(ControlPorts), HostSetting,
                            {1, static_cast<std::uint8_t>(receivePort), static_cast<std::uint8_t>(receivePort >> 8),
                             static_cast<std::uint8_t>(sendPort), static_cast<std::uint8_t>(sendPort >> 8)}));
    log(LogLevel::Debug) << "Send RAZID port configuration. "
                         << "\nReceive port: " << receivePort << "\nSend port:    " << sendPort;
    // A new setting restarts the full count of 10, even while an earlier one is still being
    // re-requested. m_lastRequestAt stays as it is, so the interval since the last request still
    // applies.
    m_requestCountdown = RequestCount;
    m_portsPending = true;
}

void ExoRazidCard::setStaticNetworkSetup(std::uint32_t addressValue, std::uint32_t mask, std::uint32_t gateway,
                                         bool dhcp)
{
    // With DHCP on, the caller's addresses are dropped and zeros are sent and logged in their
    // place.
    if (dhcp) {
        addressValue = 0;
        mask = 0;
        gateway = 0;
    }
    // The second byte is the port. Zero means the static set-up here, just as it does in the
    // reports that receiveNetworkSetup reads.
    std::vector<std::uint8_t> data{SetNetworkSetup, 0};
    RazidAddress::append(data, addressValue);
    RazidAddress::append(data, mask);
    RazidAddress::append(data, gateway);
    data.push_back(dhcp ? 1 : 0);
    queueMessage(ExoMessage(static_cast<ExoMessageType>(NetworkSetup), HostQuery, data.data(), data.size()));
    log(LogLevel::Debug) << "Send RAZID static network configuration. "
                         << "\nIP address:   " << address(addressValue) << "\nNetmask:      " << address(mask)
                         << "\nGateway:      " << address(gateway) << "\nDHCP enabled: " << dhcp;
    m_requestCountdown = RequestCount;
    m_networkSetupPending = true;
}

void ExoRazidCard::processEvents()
{
    const auto now = ExoClock::now();
    // Nothing is sent unless a setting has started the countdown. If the pump runs late, the
    // missed requests are not made up for; the next one simply goes out later.
    if (m_requestCountdown == 0 || now - m_lastRequestAt < RequestInterval)
        return;
    queueMessage(ExoMessage(ExoMessageType::CardStatus, 0, nullptr, 0));
    onRequestCardStatus();
    --m_requestCountdown;
    m_lastRequestAt = now;
    // The last request has just been queued, so waiting ends here whether or not a report came.
    // Later reports still reach the listener, as the flags only steer the countdown. With a prompt
    // pump, the tenth request follows the first by 9 × 2.001 s, about 18 s.
    if (m_requestCountdown == 0) {
        m_networkSetupPending = false;
        m_portsPending = false;
    }
}

void ExoRazidCard::onRequestCardStatus()
{
    log(LogLevel::Debug) << "Request RAZID card info...";
}

void ExoRazidCard::receiveNetworkSetup(const ExoMessage& message)
{
    // The countdown stops only if the network set-up is the sole setting awaited. While the ports
    // are pending too, it runs on, and processEvents clears both flags when it reaches zero.
    if (m_networkSetupPending && !m_portsPending) {
        m_requestCountdown = 0;
        m_networkSetupPending = false;
    }
    if (message.deviceId() != CardReport || message.dataSize() != NetworkSetupSize
        || message.dataByte(0) != NetworkSetupReport) {
        log(LogLevel::Warning) << "Received invalid RAZID network setup.\n"
                               << "Device ID:    " << message.deviceId() << "\n"
                               << "Command:      " << message.dataByte(0) << "\n"
                               << "Message size: " << static_cast<unsigned long>(message.dataSize());
        return;
    }
    // Layout: command in byte 0, port in 1, address in 2 to 5, mask in 6 to 9, gateway in 10 to
    // 13, DHCP in 14.
    const std::uint8_t port = message.dataByte(1);
    const std::uint32_t addressValue = RazidAddress::at(message, 2);
    const std::uint32_t mask = RazidAddress::at(message, 6);
    const std::uint32_t gateway = RazidAddress::at(message, 10);
    const bool dhcp = message.dataByte(14) != 0;
    // A nonzero port marks the addresses currently in use, reported without the DHCP byte; port 0
    // marks the fixed set-up, where that byte is passed on.
    if (port != 0) {
        if (listener())
            listener()->dynamicNetworkSetupChanged(addressValue, mask, gateway);
        log(LogLevel::Debug) << "Received RAZID card dynamic IP setup: "
                             << "\nIP address:  " << address(addressValue) << "\nSubnet mask: " << address(mask)
                             << "\nGateway:     " << address(gateway);
    } else {
        if (listener())
            listener()->staticNetworkSetupChanged(addressValue, mask, gateway, dhcp);
        log(LogLevel::Debug) << "Received RAZID card fixed IP setup: "
                             << "\nIP address:   " << address(addressValue) << "\nSubnet mask:  " << address(mask)
                             << "\nGateway:      " << address(gateway) << "\nDHCP enabled: " << message.dataByte(14);
    }
}

bool ExoRazidCard::receiveControlPorts(const ExoMessage& message)
{
    // A report of another size is refused before any state changes, so the re-requests go on.
    if (message.dataSize() != ControlPortsSize)
        return false;
    if (m_portsPending && !m_networkSetupPending) {
        m_requestCountdown = 0;
        m_portsPending = false;
    }
    // Byte 0 is not read. The shift binds tighter than the OR, so bytes 57 and 48 give 57 | 12288
    // = 12345.
    const auto receivePort = static_cast<std::uint16_t>(message.dataByte(1) | message.dataByte(2) << 8);
    const auto sendPort = static_cast<std::uint16_t>(message.dataByte(3) | message.dataByte(4) << 8);
    log(LogLevel::Debug) << "Received RAZID port setup. "
                         << "\nReceive port: " << receivePort << "\nSend port:    " << sendPort;
    if (listener())
        listener()->externalControlPortsChanged(receivePort, sendPort);
    return true;
}

// Returns false for a code not listed here and for a port report of the wrong size. A malformed
// version or network report is logged as a warning and still counts as handled.
bool ExoRazidCard::processCardMessage(const ExoMessage& message)
{
    switch (static_cast<std::uint8_t>(message.type())) {
    case NetworkSetup:
        receiveNetworkSetup(message);
        return true;
    case SerialNumber: {
        const std::string text = textOf(message);
        if (listener())
            listener()->serialNumberChanged(text);
        log(LogLevel::Debug) << "Received RAZID card serial number: " << text;
        return true;
    }
    case DeviceName: {
        const std::string text = textOf(message);
        if (listener())
            listener()->deviceNameChanged(text);
        log(LogLevel::Debug) << "Received RAZID card device name: " << text;
        return true;
    }
    case Version:
        if (message.dataSize() == VersionSize) {
            if (listener())
                listener()->versionChanged(message.dataByte(0), message.dataByte(1), message.dataByte(2));
            log(LogLevel::Debug) << "Received RAZID version: " << message.dataByte(0) << "." << message.dataByte(1)
                                 << "." << message.dataByte(2);
        } else {
            log(LogLevel::Warning) << "Received RAZID version but no version info. Number of bytes: "
                                   << static_cast<unsigned long>(message.dataSize());
        }
        return true;
    case UsbLog: {
        const std::uint8_t result = message.dataByte(0);
        // Codes above UnknownError are lowered to it before the cast, so the listener gets no
        // value beyond that enumerator. The log line below keeps the code as received.
        if (listener())
            listener()->usbLogWriteResult(
                static_cast<UsbLoqWriteResult>(std::min<std::uint8_t>(result, std::uint8_t(UsbLoqWriteResult::UnknownError))));
        log(LogLevel::Info) << "RAZID USB log write result: " << result;
        return true;
    }
    case ControlPorts:
        return receiveControlPorts(message);
    default:
        return false;
    }
}

} // namespace Quorvel::EXO
