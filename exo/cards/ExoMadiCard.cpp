/*
 * Keeps the host's picture of a two-port MADI card, and of the racks behind it, in step with the
 * card. Setters queue messages; incoming ones are sorted by type in processCardMessage and handed
 * to receive methods that update the stored state and tell the listener. Socket traffic travels
 * inside Pilotra messages, which receiveQuorvelControlMessage unpacks. Two rules settle conflicts:
 * while the host forces formats, a report that differs from a fixed format is answered by sending
 * the stored one again, and an input socket value just set locally holds for a short time against
 * a differing report.
 */
#include "exo/cards/ExoMadiCard.h"

#include "exo/cards/IChatListener.h"
#include "exo/cards/IPilotraMessageParser.h"
#include "exo/cards/PilotraMessage.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Quorvel::EXO {

namespace {

// Messages of the MADI card beyond the common ones.
enum MadiMessage : std::uint8_t
{
    // These values share one switch in processCardMessage with the common Pilotra and AutoSrc
    // types, so a new value must differ from those two as well as from its neighbours here.
    TransmitMode = 35,
    DeviceType = 36,
    RackType = 40,
    RackCardType = 41,
    RackCodeDate = 42,
    RackPsuVoltage = 43,
    Passthrough = 44,
    PortMode = 53,
    Reserved = 54,
    PortSmux = 55,
};

constexpr std::uint8_t PortCount = 2;
// Count and speed share one byte: the low seven bits hold the signal count and the top bit marks
// 96K. A count above 127 would run into the speed bit.
constexpr std::uint8_t SignalCountMask = 0x7F;
constexpr std::uint8_t HighSpeedBit = 0x80;
constexpr std::uint8_t SrcModeBit = 0x01;
constexpr std::uint8_t SrcErrorBit = 0x02;
constexpr int SrcDirectionShift = 4;

// A status reply's rate snaps to a standard rate only after a jump this big.
constexpr std::uint32_t CardRateJump = 40000;
constexpr std::uint32_t CardRateTolerance = 9;
constexpr std::uint32_t CardRate48k = 48000;
constexpr std::uint32_t CardRate96k = 96000;

// A repeated device type is logged each time its count reaches a multiple of this.
constexpr unsigned DeviceRepeatWarning = 50;
constexpr std::uint8_t DeviceRepeatLogMinimum = 2;

constexpr std::uint8_t HighestRack = 6;
constexpr std::uint8_t HighestRackSlot = 13;
constexpr std::uint8_t HighestRackCard = 12;
constexpr std::uint64_t CodeDateSize = 4;
constexpr std::uint64_t PsuReportSize = 3;
// Just under one 0.1 V step of the report, so a real step such as 5.0 to 5.1 V gets through while
// float rounding alone does not.
constexpr float VoltageTolerance = 0.09f;
constexpr int VoltageDivisor = 10;
// Nominal values from here on are the negative rail's own code.
constexpr std::uint8_t NegativeRailCode = 16;

// A report differing from a local change is taken as stale within this time.
constexpr std::chrono::milliseconds LocalChangeWindow{100};
// Signals count sockets from 1; a report above the last socket is dropped.
constexpr std::uint8_t HighestSignal = 64;
// Headers from here on carry a socket's signal number in the header word.
constexpr std::uint32_t FirstSocketHeader = 0x4200;
constexpr std::int32_t RackTalliesRequest = 3;

std::string portText(std::uint8_t port)
{
    switch (port) {
    case 0: return "Port A";
    case 1: return "Port B";
    default: return "Unknown Port";
    }
}

const char* rateText(bool highSpeed)
{
    return highSpeed ? "96K" : "48K";
}

// The rail a supply report names, its divisor and the nominal volts of the log line.
struct VoltageIndex
{
    MadiRackPsuVoltage rail;
    int divisor;
    int shownNominal;
};

// 5, 7 and 15 name their rails; every other value is the negative rail.
VoltageIndex resolveVoltageIndex(std::uint8_t nominal)
{
    // A nominal of 16 or more is logged as -15. A smaller value without a rail of its own, such as
    // 9, is logged as 9 but still stored under the negative rail.
    switch (nominal) {
    case 5: return {MadiRackPsuVoltage::Rail5V, VoltageDivisor, nominal};
    case 7: return {MadiRackPsuVoltage::Rail7V, VoltageDivisor, nominal};
    case 15: return {MadiRackPsuVoltage::Rail15V, VoltageDivisor, nominal};
    default: return {MadiRackPsuVoltage::RailMinus15V, -VoltageDivisor, nominal >= NegativeRailCode ? -15 : nominal};
    }
}

std::uint8_t binaryCodedDecimalToByte(std::uint8_t value)
{
    // The high nibble is the tens digit: 0x47 gives 4 * 10 + 7 = 47.
    return static_cast<std::uint8_t>((value >> 4) * 10 + (value & 0x0F));
}

} // namespace

// The base gets an empty handler list, because processCardMessage takes the auto-SRC messages
// itself.
ExoMadiCard::ExoMadiCard(ExoCardType type, std::uint8_t version, std::string fpgaVersion,
                         const std::shared_ptr<IExoSettings>& settings,
                         std::shared_ptr<IExoMadiCardListener> listener, std::shared_ptr<IExoMessageQueue> queue,
                         std::shared_ptr<ExoSlotLogger> slotLogger, std::shared_ptr<IPilotraMessageParser> parser,
                         std::uint8_t slot)
    : ExoCardBase(type, version, std::move(fpgaVersion), settings, std::move(listener), std::move(queue),
                  std::move(slotLogger), slot, {})
    , m_parser(std::move(parser))
{
}

bool ExoMadiCard::rackConnected() const
{
    // Reads the stored device types, so receiveDeviceType has to store a new type before it asks.
    return m_ports[0].deviceType() == MadiDevice::Rack || m_ports[1].deviceType() == MadiDevice::Rack;
}

bool ExoMadiCard::forcingFormat() const
{
    // Without settings nothing is forced, and the card's reports are taken over.
    return settings() && settings()->forceMadiFormatFromHost();
}

// --- Transmit formats -------------------------------------------------------------

void ExoMadiCard::sendTransmitMode(std::uint8_t port, const MadiFormat& format)
{
    // The format goes out whole, as three messages, even if just one part differs, so a refused
    // report puts mode, SMUX and passthrough back together. 28 signals at 96K are sent as 28 |
    // 0x80 = 0x9C.
    const bool highSpeed = format.transmitSampleRate() == MadiTransmitSampleRate::Rate96k;
    const auto count = static_cast<std::uint8_t>(format.transmitSignalCount() | (highSpeed ? HighSpeedBit : 0));
    queueMessage(ExoMessage(static_cast<ExoMessageType>(TransmitMode), port,
                            {static_cast<std::uint8_t>(format.autoMode()), count}));
    queueMessage(ExoMessage(static_cast<ExoMessageType>(PortSmux), port,
                            {static_cast<std::uint8_t>(format.smuxEnabled())}));
    queueMessage(ExoMessage(static_cast<ExoMessageType>(Passthrough), port,
                            {static_cast<std::uint8_t>(format.passThroughEnabled())}));
    log(LogLevel::Debug) << "Sending transmit mode for " << portText(port) << "\nAuto:         " << format.autoMode()
                         << "\nSignal count: " << format.transmitSignalCount() << "\nTrue 96K:     " << highSpeed
                         << "\nSMUX enabled: " << format.smuxEnabled() << "\nPassthrough:  "
                         << format.passThroughEnabled();
}

void ExoMadiCard::updateCardData(std::uint8_t version, const std::string& fpgaVersion, std::uint32_t sampleRate)
{
    ExoCardBase::updateCardData(version, fpgaVersion, sampleRate);
    if (difference(m_cardSampleRate, sampleRate) < CardRateJump)
        return;
    // From 48000, a reading of 95995 is a jump of 47995 and is stored as 96000. A reading of 88200
    // also jumps far enough, by 40200, but lies near neither standard rate, so the stored rate
    // stays.
    std::uint32_t rate = m_cardSampleRate;
    if (difference(sampleRate, CardRate48k) <= CardRateTolerance)
        rate = CardRate48k;
    else if (difference(sampleRate, CardRate96k) <= CardRateTolerance)
        rate = CardRate96k;
    if (rate == m_cardSampleRate)
        return;

    // Stored before the settings are asked, so formats configured later use the new rate even when
    // the ports are not updated now.
    m_cardSampleRate = rate;
    log(LogLevel::Info) << "MADI card samplerate changed to: " << rate;
    if (!settings() || !settings()->updateMadiSettingsOnSampleRateChange())
        return;
    if (m_consoleSampleRate != ConsoleSampleRate::Unknown) {
        for (std::uint8_t port = 0; port < PortCount; ++port)
            sendTransmitMode(port, m_ports[port].transmitMadiFormat());
    } else {
        // setConsoleSampleRate does not treat a repeated Unknown as unchanged, so this call takes
        // both ports through the new card rate.
        setConsoleSampleRate(ConsoleSampleRate::Unknown);
    }
}

void ExoMadiCard::setConsoleSampleRate(ConsoleSampleRate rate)
{
    if (rate == m_consoleSampleRate && rate != ConsoleSampleRate::Unknown)
        return;
    const char* text = rate == ConsoleSampleRate::Rate96k ? "96K" : rate == ConsoleSampleRate::Rate48k ? "48K" : "Unknown";
    log(LogLevel::Debug) << "Console samplerate set to: " << text;
    m_consoleSampleRate = rate;
    for (std::uint8_t port = 0; port < PortCount; ++port) {
        // The card rate goes in along with the console rate, and a port's format is sent only when
        // the port returns true.
        if (m_ports[port].setConsoleSampleRate(rate, m_cardSampleRate))
            sendTransmitMode(port, m_ports[port].transmitMadiFormat());
    }
}

void ExoMadiCard::setCardTransmitMode(MadiTransmitMode mode)
{
    setCardTransmitMode(MadiPort::PortA, mode);
    setCardTransmitMode(MadiPort::PortB, mode);
}

void ExoMadiCard::setCardTransmitMode(MadiPort port, MadiTransmitMode mode)
{
    const auto index = static_cast<std::uint32_t>(port);
    // The range check comes first because the index is used to read the array. A mode the port
    // already has sends nothing.
    if (index >= PortCount || m_ports[index].transmitMode() == mode)
        return;
    log(LogLevel::Debug) << portText(static_cast<std::uint8_t>(index)) << " transmit mode set to: " << ToString(mode);
    m_ports[index].configureMadiFormat(mode, m_cardSampleRate);
    sendTransmitMode(static_cast<std::uint8_t>(index), m_ports[index].transmitMadiFormat());
}

void ExoMadiCard::setCardPortMode(MadiPortMode mode)
{
    // receiveMadiPortModeMessage writes the same field, so a mode the card has reported counts as
    // set and is not sent again.
    if (mode == m_portMode)
        return;
    m_portMode = mode;
    log(LogLevel::Debug) << "MADI port mode set to: " << ToString(mode);
    queueMessage(ExoMessage(static_cast<ExoMessageType>(PortMode), 0, {static_cast<std::uint8_t>(mode)}));
}

void ExoMadiCard::setCardAutoSrc(SrcMode mode)
{
    // Compared with the last mode set here or reported by the card, as receiveAutoSrcMessage
    // stores into the same field.
    if (mode == m_srcMode)
        return;
    m_srcMode = mode;
    queueMessage(ExoMessage(ExoMessageType::AutoSrc, 0, {static_cast<std::uint8_t>(mode == SrcMode::Auto)}));
}

void ExoMadiCard::processCardStatus(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return;
    // One status byte per port, in port order; a one-byte status updates Port A and leaves Port B
    // as it was.
    for (std::uint8_t port = 0; port < PortCount && port < size; ++port) {
        // A byte of 0x9C gives 0x1C = 28 signals, with the speed bit set.
        const std::uint8_t count = data[port] & SignalCountMask;
        const bool highSpeed = (data[port] & HighSpeedBit) != 0;
        m_ports[port].setReceiveSignalCount(count);
        m_ports[port].setReceiveInHighSpeedMode(highSpeed);
        log(LogLevel::Debug) << "Card reports madi receive status for port " << portText(port)
                             << " Signal count: " << count << " and is " << (highSpeed ? "true 96K" : "not true 96K");
        if (listener())
            listener()->cardMadiReceiveFormatChanged(static_cast<MadiPort>(port), count, highSpeed);
    }
}

// Under a forced, fixed format the card's values are not stored: a difference makes the host send
// its own format again, and an equal report changes nothing. With 56 signals forced, a report of
// 64 is refused. In auto mode, or without forcing, the card's values are taken over.
void ExoMadiCard::receiveTransmitMode(std::uint8_t port, const ExoMessage& message)
{
    const bool autoMode = message.dataByte(0) == 1;
    const std::uint8_t count = message.dataByte(1) & SignalCountMask;
    const bool highSpeed = (message.dataByte(1) & HighSpeedBit) != 0;
    log(LogLevel::Debug) << "Card reports transmit mode for port " << portText(port) << " Data set auto: " << autoMode
                         << " signal count: " << count << " transmit samplerate: " << rateText(highSpeed);

    MadiPortData& data = m_ports[port];
    const MadiFormat& format = data.transmitMadiFormat();
    if (!format.autoMode() && forcingFormat()) {
        const bool formatHighSpeed = format.transmitSampleRate() == MadiTransmitSampleRate::Rate96k;
        if (autoMode != format.autoMode() || count != format.transmitSignalCount() || highSpeed != formatHighSpeed) {
            log(LogLevel::Info) << portText(port) << " Not allowing card to change transmit mode to ("
                                << (autoMode ? "Auto" : "Fixed") << "/" << count << "/" << rateText(highSpeed)
                                << "). Forcing current mode " << ToString(format.transmitMode()) << " to card.";
            sendTransmitMode(port, format);
        }
    } else {
        data.setTransmitMode(autoMode, count,
                             highSpeed ? MadiTransmitSampleRate::Rate96k : MadiTransmitSampleRate::Rate48k);
        if (forcingFormat())
            log(LogLevel::Info) << portText(port) << " Auto mode updating values (" << count << "/"
                                << rateText(highSpeed) << "). Mode is: " << ToString(data.transmitMode());
    }
    processReceivedMadiTransmitFormat(port);
}

// Follows the rule of receiveTransmitMode, though a difference in SMUX alone is enough to send the
// whole format again.
void ExoMadiCard::receivePortSmux(std::uint8_t port, bool smux)
{
    log(LogLevel::Debug) << "Card changed SMUX state to " << smux << " for port " << portText(port);
    MadiPortData& data = m_ports[port];
    const MadiFormat& format = data.transmitMadiFormat();
    if (!format.autoMode() && forcingFormat()) {
        if (format.smuxEnabled() != smux) {
            log(LogLevel::Info) << portText(port) << " Not allowing card to change SMUX state. Forcing current mode "
                                << ToString(format.transmitMode()) << " to card.";
            sendTransmitMode(port, format);
        }
    } else {
        data.setSmuxEnabled(smux);
        if (forcingFormat())
            log(LogLevel::Info) << portText(port)
                                << " No need to force SMUX state in Auto mode updating SMUX value to "
                                << (smux ? "ON" : "OFF") << ". Mode is: " << ToString(data.transmitMode());
    }
    processReceivedMadiTransmitFormat(port);
}

void ExoMadiCard::receivePilotraPassthroughMessage(std::uint8_t port, bool passThrough)
{
    log(LogLevel::Debug) << "Card changed passthrough state to " << passThrough << " for port " << portText(port);
    MadiPortData& data = m_ports[port];
    const MadiFormat& format = data.transmitMadiFormat();
    // Unlike mode and SMUX, passthrough stays with the host in auto mode too, as the format's auto
    // flag is not looked at.
    if (forcingFormat()) {
        if (format.passThroughEnabled() != passThrough) {
            log(LogLevel::Info) << "Not allowing card to change pass through state. Forcing current mode "
                                << ToString(format.transmitMode()) << " to card.";
            sendTransmitMode(port, format);
        }
    } else {
        data.setPassThroughEnabled(passThrough);
    }
    processReceivedMadiTransmitFormat(port);
}

// Reports the stored format and not the values of the message, so after a refused report the
// listener hears what the host is keeping.
void ExoMadiCard::processReceivedMadiTransmitFormat(std::uint8_t port)
{
    const MadiFormat& format = m_ports[port].transmitMadiFormat();
    if (listener())
        listener()->cardMadiTransmitFormatChanged(static_cast<MadiPort>(port), format.transmitMode(),
                                                  format.transmitSignalCount(), format.smuxEnabled(),
                                                  format.passThroughEnabled());
}

// --- Devices, SRC and port mode ----------------------------------------------------

void ExoMadiCard::receiveDeviceType(std::uint8_t port, MadiDevice device)
{
    // The count holds repeats only: the report that changes the type sets it to 0, so a type
    // reported four times in a row stands at 3. A repeat returns without telling the listener.
    MadiPortData& data = m_ports[port];
    const MadiDevice previous = data.deviceType();
    if (device == previous) {
        const auto count = static_cast<std::uint8_t>(data.deviceTypeSetCount() + 1);
        data.setDeviceTypeSetCount(count);
        if (count % DeviceRepeatWarning == 0)
            log(LogLevel::Warning) << "MADI device type " << ToString(device) << " was reported " << count
                                   << " times.";
        return;
    }

    if (data.deviceTypeSetCount() >= DeviceRepeatLogMinimum)
        log(LogLevel::Debug) << "MADI device type " << ToString(previous) << " was reported "
                             << data.deviceTypeSetCount() << " times before changing to " << ToString(device);
    data.setDeviceType(device);
    data.setDeviceTypeSetCount(0);
    log(LogLevel::Debug) << "MADI device type in port " << portText(port) << " changed to: " << ToString(device);

    // The new type is stored by now, so rackConnected() judges the present state. When a rack goes
    // away, the rack type is cleared here if the other port has no rack either.
    if (device == MadiDevice::Rack)
        requestRackTallies();
    else if (previous == MadiDevice::Rack && !rackConnected())
        setMadiRackTypeForPort(port, MadiRack::None);

    if (listener()) {
        for (std::uint8_t p = 0; p < PortCount; ++p)
            listener()->portDeviceTypeChanged(static_cast<MadiPort>(p), m_ports[p].deviceType());
    }
}

void ExoMadiCard::receiveAutoSrcMessage(std::uint8_t bits)
{
    // Bit 0 is the mode, bit 1 the error and the top four bits the direction: 0x13 gives mode 1,
    // an error and direction 1. The mode is stored even without a listener, since setCardAutoSrc
    // compares with it.
    m_srcMode = static_cast<SrcMode>(bits & SrcModeBit);
    if (!listener())
        return;
    listener()->cardSrcModeChanged(m_srcMode);
    listener()->cardSrcErrorChanged((bits & SrcErrorBit) != 0);
    listener()->cardSrcDirectionChanged(static_cast<SrcDirection>(bits >> SrcDirectionShift));
}

void ExoMadiCard::receiveMadiPortModeMessage(MadiPortMode mode)
{
    if (mode != m_portMode) {
        log(LogLevel::Debug) << "MADI card changed port mode to: " << ToString(mode);
        m_portMode = mode;
    }
    if (listener())
        listener()->cardPortModeChanged(mode);
}

// --- Racks -------------------------------------------------------------------------

void ExoMadiCard::setMadiRackTypeForPort(std::uint8_t port, MadiRack rack)
{
    if (port >= PortCount)
        return;
    MadiRackData& data = m_racks[port];
    if (rack != data.rackType()) {
        data.reset();
        data.setRackType(rack);
        // Socket records belong to the card and not to a port, so a rack change on either port
        // resets them all.
        resetSockets();
        log(LogLevel::Debug) << "MADI rack: " << ToString(rack) << " connected to port: " << portText(port)
                             << " with id: " << data.rackId();
        MadiPortData& portData = m_ports[port];
        if (rack != MadiRack::None && forcingFormat() && portData.transmitMadiFormat().validFormatForRack()) {
            portData.configureMadiFormat(MadiTransmitMode::Pilotra, m_cardSampleRate);
            sendTransmitMode(port, portData.transmitMadiFormat());
        }
    }
    // Reached for an unchanged type as well, so the listener hears of each rack report for a valid
    // port.
    if (listener())
        listener()->connectedRackTypeChanged(static_cast<MadiPort>(port), data.rackId(), data.rackType());
}

void ExoMadiCard::receiveRackCardType(std::uint8_t port, std::uint8_t rackSlot, MadiRackCard card)
{
    MadiRackData& rack = m_racks[port];
    if (m_ports[port].deviceType() != MadiDevice::Rack || rack.rackType() == MadiRack::None) {
        log(LogLevel::Warning) << "Rack card type message received for port " << portText(port)
                               << " but no rack connected to that port.";
        return;
    }
    // The slot is checked before rackCard() reads with it. Slots run from 0 to 13 and card types
    // from 0 to 12; a report above either limit is dropped, as is a card already known in that
    // slot.
    if (rackSlot > HighestRackSlot || static_cast<std::uint32_t>(card) > HighestRackCard
        || rack.rackCard(rackSlot) == card)
        return;
    rack.setRackCard(rackSlot, card);
    log(LogLevel::Debug) << "MADI rack card with id " << rack.rackId() << " in slot " << rackSlot
                         << " changed to: " << ToString(card);
    if (listener())
        listener()->connectedRackCardTypeChanged(rack.rackId(), rackSlot, card);
}

void ExoMadiCard::receiveRackCodeDate(std::uint8_t port, const ExoMessage& message)
{
    if (m_ports[port].deviceType() != MadiDevice::Rack)
        return;
    const std::uint8_t first = binaryCodedDecimalToByte(message.dataByte(0));
    const std::uint8_t second = binaryCodedDecimalToByte(message.dataByte(1));
    // Two bytes make the year: 0x20 and 0x15 give 100 * 20 + 15 = 2015.
    const auto year = static_cast<std::uint16_t>(100 * binaryCodedDecimalToByte(message.dataByte(2))
                                                 + binaryCodedDecimalToByte(message.dataByte(3)));
    MadiRackData& rack = m_racks[port];
    // Has to match the layout of rackCodeDate(), with the first byte lowest and the year in the
    // upper 16 bits, or an unchanged date would be taken as new.
    const std::uint32_t packed = std::uint32_t(first) | std::uint32_t(second) << 8 | std::uint32_t(year) << 16;
    if (packed == rack.rackCodeDate())
        return;
    rack.setRackCodeDate(first, second, year);
    log(LogLevel::Debug) << "Rack code date (" << first << "/" << second << "/" << year << ")";
    informRackInfoUpdated(port);
}

void ExoMadiCard::receiveRackPsuVoltage(std::uint8_t port, const ExoMessage& message)
{
    if (m_ports[port].deviceType() != MadiDevice::Rack)
        return;
    const std::uint8_t psu = message.dataByte(0);
    const std::uint8_t nominal = message.dataByte(1);
    const std::uint8_t reading = message.dataByte(2);

    // The reading is in tenths of a volt and has no sign; the divisor supplies it. 52 with nominal
    // 5 gives 5.2 V, and 148 with nominal 16 gives -14.8 V.
    const VoltageIndex index = resolveVoltageIndex(nominal);
    const float volts = static_cast<float>(reading) / static_cast<float>(index.divisor);

    MadiRackData& rack = m_racks[port];
    const auto supply = static_cast<MadiRackPsu>(psu);
    if (std::fabs(volts - rack.rackPsuVoltage(supply, index.rail)) <= VoltageTolerance)
        return;
    const char* psuText = psu == 0 ? "PSU A" : psu == 1 ? "PSU B" : "Unknown PSU";
    log(LogLevel::Debug) << "Rack PSU voltage changed for " << psuText << " for voltage " << index.shownNominal << "V"
                         << " to: " << volts << "V";
    rack.setRackPsuVoltage(supply, index.rail, volts);
    informRackInfoUpdated(port);
}

void ExoMadiCard::informRackInfoUpdated(std::uint8_t port)
{
    // Builds a full snapshot: a change of one voltage or of the date gives the listener all eight
    // voltages and the date. The shifts undo the packing used in receiveRackCodeDate.
    const MadiRackData& rack = m_racks[port];
    const std::uint32_t date = rack.rackCodeDate();
    MadiRackInfo info;
    info.codeDateFirst = static_cast<std::uint8_t>(date);
    info.codeDateSecond = static_cast<std::uint8_t>(date >> 8);
    info.codeDateYear = static_cast<std::uint16_t>(date >> 16);
    info.psuA5V = rack.rackPsuVoltage(MadiRackPsu::PsuA, MadiRackPsuVoltage::Rail5V);
    info.psuA7V = rack.rackPsuVoltage(MadiRackPsu::PsuA, MadiRackPsuVoltage::Rail7V);
    info.psuA15V = rack.rackPsuVoltage(MadiRackPsu::PsuA, MadiRackPsuVoltage::Rail15V);
    info.psuAMinus15V = rack.rackPsuVoltage(MadiRackPsu::PsuA, MadiRackPsuVoltage::RailMinus15V);
    info.psuB5V = rack.rackPsuVoltage(MadiRackPsu::PsuB, MadiRackPsuVoltage::Rail5V);
    info.psuB7V = rack.rackPsuVoltage(MadiRackPsu::PsuB, MadiRackPsuVoltage::Rail7V);
    info.psuB15V = rack.rackPsuVoltage(MadiRackPsu::PsuB, MadiRackPsuVoltage::Rail15V);
    info.psuBMinus15V = rack.rackPsuVoltage(MadiRackPsu::PsuB, MadiRackPsuVoltage::RailMinus15V);
    if (listener())
        listener()->connectedRackInfoChanged(static_cast<MadiPort>(port), info);
}

void ExoMadiCard::resetSockets()
{
    for (auto& socket : m_inputSockets)
        socket.reset();
    m_outputSockets.fill(OutputSocketData());
}

// --- Status and dispatch -------------------------------------------------------------

void ExoMadiCard::onRequestCardStatus()
{
    // Replays the stored state, device types first and then each known rack with its slots and
    // info. Apart from a rack's first appearance or a change, this is how a listener gets the full
    // picture; no message is queued to the card here.
    if (listener()) {
        for (std::uint8_t port = 0; port < PortCount; ++port)
            listener()->portDeviceTypeChanged(static_cast<MadiPort>(port), m_ports[port].deviceType());
        for (std::uint8_t port = 0; port < PortCount; ++port) {
            const MadiRackData& rack = m_racks[port];
            if (rack.rackType() == MadiRack::None)
                continue;
            listener()->connectedRackTypeChanged(static_cast<MadiPort>(port), rack.rackId(), rack.rackType());
            for (std::uint8_t rackSlot = 0; rackSlot <= HighestRackSlot; ++rackSlot)
                listener()->connectedRackCardTypeChanged(rack.rackId(), rackSlot, rack.rackCard(rackSlot));
            informRackInfoUpdated(port);
        }
    }
    // The repeat counts start again with each status request, with or without a listener.
    for (auto& port : m_ports)
        port.setDeviceTypeSetCount(0);
}

// True means that the type belongs to this card, not that the message was used: one with an unfit
// port or size is dropped and still returns true. Only a type not listed here gives false.
bool ExoMadiCard::processCardMessage(const ExoMessage& message)
{
    const std::uint8_t device = message.deviceId();
    const bool portMessage = device < PortCount;
    const std::uint64_t size = message.dataSize();
    switch (static_cast<std::uint8_t>(message.type())) {
    case static_cast<std::uint8_t>(ExoMessageType::Pilotra):
        receiveQuorvelControlMessage(message);
        return true;
    case TransmitMode:
        if (portMessage && size >= 2)
            receiveTransmitMode(device, message);
        return true;
    case DeviceType:
        if (portMessage && size == 1)
            receiveDeviceType(device, static_cast<MadiDevice>(message.dataByte(0)));
        return true;
    case RackType:
        if (portMessage && message.dataByte(0) <= HighestRack)
            setMadiRackTypeForPort(device, static_cast<MadiRack>(message.dataByte(0)));
        return true;
    case RackCardType:
        if (portMessage)
            receiveRackCardType(device, message.dataByte(0), static_cast<MadiRackCard>(message.dataByte(1)));
        return true;
    case RackCodeDate:
        if (portMessage && size == CodeDateSize)
            receiveRackCodeDate(device, message);
        return true;
    case RackPsuVoltage:
        if (portMessage && size == PsuReportSize)
            receiveRackPsuVoltage(device, message);
        return true;
    case Passthrough:
        if (portMessage && size == 1)
            receivePilotraPassthroughMessage(device, message.dataByte(0) == 1);
        return true;
    case static_cast<std::uint8_t>(ExoMessageType::AutoSrc):
        if (device == 0)
            receiveAutoSrcMessage(message.dataByte(0));
        return true;
    case PortMode:
        receiveMadiPortModeMessage(static_cast<MadiPortMode>(message.dataByte(0)));
        return true;
    case Reserved:
        return true;
    case PortSmux:
        if (portMessage && size == 1)
            receivePortSmux(device, message.dataByte(0) == 1);
        return true;
    default:
        return false;
    }
}

// --- Rack sockets ------------------------------------------------------------------

void ExoMadiCard::requestRackTallies()
{
    sendPilotraMessage(PilotraHeader::RackTallies, 0, RackTalliesRequest);
}

void ExoMadiCard::setSocketGain(std::uint8_t socket, float gain)
{
    if (socket >= SocketCount)
        return;
    const float clamped = std::clamp(gain, MinimumGain, MaximumGain);
    auto& record = m_inputSockets[socket].gain;
    // Value and time are recorded before sending, so acceptReport can compare the rack's answer
    // with them.
    record.value = clamped;
    record.lastLocalChange = ExoClock::now();
    sendPilotraMessage(PilotraHeader::InputGain, socket, clamped);
}

void ExoMadiCard::setSocketPhantomPower(std::uint8_t socket, bool on)
{
    if (socket >= SocketCount)
        return;
    // The time comes first, then the value; it opens the window in which acceptReport drops a
    // differing report. The values sent are int, which selects the integer overload of
    // sendPilotraMessage.
    m_inputSockets[socket].phantomPower = {ExoClock::now(), on};
    sendPilotraMessage(PilotraHeader::PhantomPower, socket, on ? 1 : 0);
}

void ExoMadiCard::setSocketInputPad(std::uint8_t socket, bool on)
{
    if (socket >= SocketCount)
        return;
    m_inputSockets[socket].inputPad = {ExoClock::now(), on};
    sendPilotraMessage(PilotraHeader::InputPad, socket, on ? 1 : 0);
}

void ExoMadiCard::setInputSrcBypass(std::uint16_t socket, bool on)
{
    if (socket >= SocketCount)
        return;
    m_inputSockets[socket].srcBypass = {ExoClock::now(), on};
    sendPilotraMessage(PilotraHeader::InputSrcBypass, socket, on ? 1 : 0);
}

void ExoMadiCard::setOutputSampleRate(std::uint16_t socket, AesOutputSampleRate rate)
{
    if (socket >= SocketCount)
        return;
    // Nothing is stored here: m_outputSockets follows the rack's report, and the listener is told
    // when that brings a new rate.
    sendPilotraMessage(PilotraHeader::OutputSampleRate, socket, static_cast<int>(rate));
}

void ExoMadiCard::setOutputPad(std::uint16_t socket, bool on)
{
    if (socket >= SocketCount)
        return;
    sendPilotraMessage(PilotraHeader::OutputPad, socket, on ? 1 : 0);
}

void ExoMadiCard::sendPilotraMessage(PilotraHeader header, std::uint16_t signal, int value)
{
    auto wire = static_cast<std::uint8_t>(signal);
    // Sockets count from 0 here and from 1 on the wire: socket 0 goes out as signal 1 and socket
    // 63 as signal 64. With a lower header the signal is left as given.
    if (static_cast<std::uint32_t>(header) >= FirstSocketHeader)
        ++wire;
    queuePilotra(PilotraMessage(header, wire, static_cast<std::int32_t>(value)));
}

void ExoMadiCard::sendPilotraMessage(PilotraHeader header, std::uint16_t signal, float value)
{
    // Adds 1 without looking at the header, so this overload is for socket headers only, as in
    // setSocketGain.
    queuePilotra(PilotraMessage(header, static_cast<std::uint8_t>(static_cast<std::uint8_t>(signal) + 1), value));
}

void ExoMadiCard::queuePilotra(const PilotraMessage& message)
{
    queueMessage(ExoMessage(ExoMessageType::Pilotra, 0, message.serialize()));
}

// Tells whether a rack report is news, and stores it if so. After a local change at 0 ms, a
// differing report at 60 ms is dropped and one at 150 ms accepted. If the rack returns the new
// value at 20 ms, the window closes early and a differing report at 60 ms is accepted.
template<typename T>
bool ExoMadiCard::acceptReport(SocketValue<T>& record, T reported)
{
    if (!(record != reported)) {
        // The rack has confirmed the value.
        record.lastLocalChange = ExoClock::time_point::min();
        return false;
    }
    // A different value just after a local change is the rack's stale state.
    if (record.lastLocalChange != ExoClock::time_point::min()
        && record.lastLocalChange >= ExoClock::now() - LocalChangeWindow)
        return false;
    record.value = reported;
    return true;
}

void ExoMadiCard::receiveSocketSwitch(PilotraHeader header, std::uint8_t socket, bool on)
{
    // In each condition acceptReport stands first because it stores the value; with the listener
    // test first, reports would be lost while there is no listener.
    InputSocketData& data = m_inputSockets[socket];
    switch (header) {
    case PilotraHeader::InputPad:
        if (acceptReport(data.inputPad, on) && listener())
            listener()->socketInputPadChanged(socket, on);
        break;
    case PilotraHeader::PhantomPower:
        if (acceptReport(data.phantomPower, on) && listener())
            listener()->socketPhantomPowerChanged(socket, on);
        break;
    // The caller passes three headers, so this is InputSrcBypass. A further header there needs its
    // own case here, or it would be stored as the bypass.
    default:
        if (acceptReport(data.srcBypass, on) && listener())
            listener()->inputSocketSrcBypassChanged(socket, on);
        break;
    }
}

void ExoMadiCard::receiveQuorvelControlMessage(const ExoMessage& message)
{
    const PilotraMessage pilotra = m_parser ? m_parser->parse(message.data(), message.dataSize()) : PilotraMessage();
    if (!pilotra.valid()) {
        log(LogLevel::Warning) << "Invalid rack message received. Skipping the message...";
        return;
    }
    const std::uint8_t signal = pilotra.signal();
    // This limit stands before the chat branch, so it holds for chat messages as well.
    if (signal > HighestSignal)
        return;
    const PilotraHeader header = pilotra.header();
    if (header == PilotraHeader::ChatMessage) {
        // Looping over a copy lets a listener call addListener from its callback without
        // disturbing the loop; the one added gets messages from the next one on.
        const auto listeners = m_chatListeners;
        for (const auto& chatListener : listeners)
            chatListener->messageReceived(message.deviceId(), pilotra);
        return;
    }
    // Signal 0 names no socket.
    if (signal == 0 && static_cast<std::uint32_t>(header) >= FirstSocketHeader)
        return;
    // Signal 1 is socket 0 and signal 64 is socket 63. A header below FirstSocketHeader can come
    // here with signal 0, which wraps to 255, so a case that indexes the socket arrays must belong
    // to a header at or above it.
    const auto socket = static_cast<std::uint8_t>(signal - 1);

    // The value: the first two payload words, least significant first.
    const std::string bytes = pilotra.serialize();
    // size() counts 16-bit words, three of them outside the payload. Size 5 gives 4 payload bytes;
    // size 4 gives 2, and the upper half of value stays 0. The test for 3 keeps the unsigned
    // subtraction from wrapping.
    const std::size_t payloadBytes = pilotra.size() >= 3 ? 2 * (pilotra.size() - 3) : 0;
    std::uint32_t value = 0;
    // The payload starts at byte 4. The cast to uint8_t keeps a byte of 0x80 or more from being
    // sign-extended where char is signed. Bytes 01 02 00 00 give 0x0201.
    for (std::size_t i = 0; i < 4 && i < payloadBytes; ++i)
        value |= std::uint32_t(static_cast<std::uint8_t>(bytes[4 + i])) << (8 * i);

    switch (header) {
    case PilotraHeader::InputPad:
    case PilotraHeader::PhantomPower:
    case PilotraHeader::InputSrcBypass:
        receiveSocketSwitch(header, socket, value != 0);
        break;
    case PilotraHeader::InputGain: {
        float gain = 0.0f;
        // The 32 bits are the float's own bit pattern, so they are copied and not converted:
        // 0x41200000 is 10.0.
        std::memcpy(&gain, &value, sizeof gain);
        if (acceptReport(m_inputSockets[socket].gain, gain) && listener())
            listener()->socketGainChanged(socket, gain);
        break;
    }
    case PilotraHeader::OutputSampleRate: {
        const auto rate = static_cast<AesOutputSampleRate>(value);
        // acceptReport is not used for outputs, as their setters record no local change; a
        // differing report is stored and passed on at once.
        if (rate != m_outputSockets[socket].sampleRate) {
            m_outputSockets[socket].sampleRate = rate;
            if (listener())
                listener()->outputSocketSampleRateChanged(socket, rate);
        }
        break;
    }
    case PilotraHeader::OutputPad: {
        // The rack reports the pad the other way round: 0 means on.
        const bool pad = value == 0;
        if (pad != m_outputSockets[socket].pad) {
            m_outputSockets[socket].pad = pad;
            if (listener())
                listener()->outputSocketPadChanged(socket, pad);
        }
        break;
    }
    default:
        // The subtraction is done in int, so signal 0 is logged as socket -1 and not as 255.
        log(LogLevel::Debug) << "Pilotra message with type id " << static_cast<unsigned>(header) << " for socket "
                             << static_cast<int>(signal) - 1
                             << " wasn't handled as no handling is implemented for it.";
        break;
    }
}

// --- Chat --------------------------------------------------------------------------

void ExoMadiCard::addListener(const std::shared_ptr<IChatListener>& listener)
{
    // The chat loop calls through each pointer unchecked, so null must not get in, and a duplicate
    // would receive each message twice.
    if (!listener || std::find(m_chatListeners.begin(), m_chatListeners.end(), listener) != m_chatListeners.end())
        return;
    m_chatListeners.push_back(listener);
}

void ExoMadiCard::sendMessage(std::uint8_t, const PilotraMessage& message)
{
    // The first argument is unused. The message goes out as it is, without the signal shift of
    // sendPilotraMessage, so the caller must have set the signal as the wire needs it.
    queuePilotra(message);
}

} // namespace Quorvel::EXO
