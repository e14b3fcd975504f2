/*
 * Models what hangs on the two ports of a MADI card as a single device: a plain 64-channel MADI
 * device, or a rack once either port reports one. A port report first brings in an unidentified
 * rack, a rack type report replaces it with the known model, and card reports then fill its slots,
 * with a conform after each change. Preamp reports are emitted by the matching socket; one that
 * arrives before its socket exists marks the tallies to be asked for again. Transmit mode reports
 * are checked against the mode chosen on the port.
 */
#include "core/exo/ExoMadiCardListener.h"

#include "core/exo/IMadiCardConformer.h"
#include "core/io/IExoPort.h"
#include "core/io/IIOHardwareFactory.h"

namespace Kestrune::Core {

using Quorvel::EXO::LogLevel;
using Quorvel::EXO::MadiDevice;
using Quorvel::EXO::MadiPort;
using Quorvel::EXO::MadiRack;
using Quorvel::EXO::MadiRackCard;
// The card's transmit modes, apart from the port's choice of the same numbers.
using CardTransmitMode = Quorvel::EXO::MadiTransmitMode;

namespace {
// Used for both directions of the default device; a rack device starts with 0 and gets its sockets
// from its cards.
constexpr quint16 MadiChannels = 64;
// A rack reported on a MADI port before its model is known.
constexpr DeviceType UnidentifiedRack = DeviceType(24);
// Reported while a port's format is not known yet.
constexpr auto NoDevice = MadiDevice(4);

const char* portText(MadiPort port)
{
    switch (port) {
    case MadiPort::PortA:
        return "Port A";
    case MadiPort::PortB:
        return "Port B";
    }
    return "Unknown Port";
}

const char* directionText(Quorvel::EXO::SrcDirection direction)
{
    switch (direction) {
    case Quorvel::EXO::SrcDirection::Up:
        return "Up";
    case Quorvel::EXO::SrcDirection::Down:
        return "Down";
    default:
        return "Off";
    }
}

// A rack without an entry here, MadiRack::None included, becomes DeviceType::None, and
// connectedRackTypeChanged() builds a device of that type as for any other.
DeviceType rackDeviceType(MadiRack rack)
{
    switch (rack) {
    case MadiRack::StageboxK6:
        return DeviceType::StageboxK6;
    case MadiRack::StageboxK3:
        return DeviceType::StageboxK3;
    case MadiRack::StageboxK1:
        return DeviceType::StageboxK1;
    case MadiRack::StageboxK4:
        return DeviceType::StageboxK4;
    case MadiRack::StageboxK5:
        return DeviceType::StageboxK5;
    case MadiRack::StageboxK2:
        return DeviceType::StageboxK2;
    default:
        return DeviceType::None;
    }
}

// A card mapped to None is still added to its slot by connectedRackCardTypeChanged(), so the slot
// counts as occupied.
CardType rackCardType(MadiRackCard card)
{
    switch (card) {
    case MadiRackCard::AnalogOut:
        return CardType::AnalogOutCard;
    case MadiRackCard::AnalogIn:
        return CardType::AnalogInCard;
    case MadiRackCard::AesOut:
        return CardType::AesOutCard;
    case MadiRackCard::AesIn:
        return CardType::AesInCard;
    case MadiRackCard::Adat:
        return CardType::AdatCard;
    case MadiRackCard::Aes:
        return CardType::AesCard;
    case MadiRackCard::Anet:
        return CardType::AviomAnetCard;
    case MadiRackCard::Aes42:
        return CardType::Aes42Card;
    case MadiRackCard::HdSdi:
        return CardType::HdSdiCard;
    case MadiRackCard::Dante:
        return CardType::DanteCard;
    default: // Tdif, EtherSound and unknown cards have no card type of their own
        return CardType::None;
    }
}

// Must be asked before a port is used as an index into the per-port arrays, which hold an entry
// for each of the two ports.
bool isMadiPort(MadiPort port)
{
    return std::size_t(port) < 2;
}
} // namespace

// Any card type other than MadiCat5 is treated as a plain MADI card. The conformer is not owned
// and must outlive the listener's reports.
ExoMadiCardListener::ExoMadiCardListener(Quorvel::EXO::ExoCardType cardType,
                                         std::shared_ptr<ExoCardState> card,
                                         std::shared_ptr<IExoPort> port,
                                         std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                                         IMadiCardConformer* conformer)
    : BaseExoCardListener(std::move(card))
    , m_portDeviceType(cardType == Quorvel::EXO::ExoCardType::MadiCat5 ? PortDeviceType::MadiCat5 : PortDeviceType::Madi)
    , m_port(std::move(port))
    , m_hardwareFactory(std::move(hardwareFactory))
    , m_conformer(conformer)
{
    // Start values that a real report differs from, so the first mode or device of a port is
    // handled as a change.
    m_transmitModes.fill(CardTransmitMode::Invalid);
    m_portDevices.fill(NoDevice);
    m_rackTypes.fill(MadiRack::None);
    // Comes last because it needs the port and the factory; from here on the device list has one
    // entry.
    buildDefaultMadiHardware();
}

// Every report updates the card state, but just a changed mode is compared with the port's choice.
// A mismatch ends in one of three ways: it is accepted, the port adopts the card's mode, or the
// chosen mode is sent again.
void ExoMadiCardListener::cardMadiTransmitFormatChanged(MadiPort port,
                                                        CardTransmitMode mode,
                                                        std::uint8_t signalCount,
                                                        bool smuxEnabled,
                                                        bool passThroughEnabled)
{
    if (passThroughEnabled)
        card()->log(LogLevel::Warning) << "EXO card reports passthrough enabled. "
                                       << "This should not happen in console!";
    if (card()) {
        card()->setMadiSmuxEnabled(port, smuxEnabled);
        card()->setMadiChannelCount(port, signalCount);
        card()->setMadiTransmitMode(port, mode);
    }
    // Remembering the mode means that a card repeating the same unwanted mode causes one resend,
    // not one per report.
    if (!isMadiPort(port) || m_transmitModes[std::size_t(port)] == mode)
        return;
    m_transmitModes[std::size_t(port)] = mode;

    // The port's choice has the card's numbers.
    const auto chosen = CardTransmitMode(m_port->madiTransmitMode());
    if (chosen == mode)
        return;
    // AutoSmux counts as a form of Auto, so nothing is corrected.
    if (mode == CardTransmitMode::AutoSmux && chosen == CardTransmitMode::Auto)
        return;
    // The range test relies on the order of the enumerators from Pilotra to Madi96HighSpeed. With
    // Auto chosen and Pilotra reported, the port switches to Pilotra; with another fixed mode
    // chosen, the report falls through to the resend.
    if (mode >= CardTransmitMode::Pilotra && mode <= CardTransmitMode::Madi96HighSpeed
        && chosen == CardTransmitMode::Auto) {
        card()->log(LogLevel::Info) << "Current MADI mode is AUTO. "
                                    << "Switching to mode reported by the card: " << Quorvel::EXO::ToString(mode);
        // The plain cast depends on both enumerations using the same numbers.
        m_port->setMadiTransmitMode(Kestrune::Core::MadiTransmitMode(mode));
        return;
    }
    card()->log(LogLevel::Info) << "MADI " << portText(port) << " reports transmit mode "
                                << Quorvel::EXO::ToString(mode) << " witch does not equal the selected mode. "
                                << "Resending the currently selected mode: " << Quorvel::EXO::ToString(chosen);
    // Reached when a fixed choice differs from the report, or when the choice is Auto and the
    // reported mode is neither AutoSmux nor in the range above.
    m_conformer->sendMadiTransmitMode(port);
}

void ExoMadiCardListener::cardMadiReceiveFormatChanged(MadiPort, std::uint8_t, bool)
{
}

void ExoMadiCardListener::cardSrcModeChanged(Quorvel::EXO::SrcMode mode)
{
    // Every mode other than Auto is stored as automatic conversion off.
    if (card())
        card()->setAutomaticSRCOn(mode == Quorvel::EXO::SrcMode::Auto);
}

void ExoMadiCardListener::cardSrcErrorChanged(bool error)
{
    if (card())
        card()->setSamplerateConversionError(error);
}

void ExoMadiCardListener::cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction)
{
    if (!card())
        return;
    card()->setSamplerateConversionDirection(SrcDirection(direction));
    card()->log(LogLevel::Info) << "MADI card SRC direction changed to " << directionText(direction);
}

// Swaps the device when the first rack appears or the last one leaves. With racks on both ports,
// losing the one on port A keeps the rack device; losing the one on port B as well brings back the
// 64-channel default.
void ExoMadiCardListener::portDeviceTypeChanged(MadiPort port, MadiDevice device)
{
    card()->log(LogLevel::Info) << "MADI " << portText(port) << " device type changed to: "
                                << Quorvel::EXO::ToString(device);
    if (!isMadiPort(port) || m_portDevices[std::size_t(port)] == device)
        return;

    // Asked before the new device is stored, so rackPresent() still describes the old state. A
    // rack on the second port therefore leaves the existing rack device and its cards alone.
    if (device == MadiDevice::Rack && !rackPresent())
        replaceHardwareWith(UnidentifiedRack);
    const MadiDevice previous = m_portDevices[std::size_t(port)];
    // Stored between the two tests, because the one below must see the state without the rack that
    // has just gone.
    m_portDevices[std::size_t(port)] = device;
    if (previous == MadiDevice::Rack && !rackPresent())
        buildDefaultMadiHardware();

    if (card()) {
        card()->setRackConnected(rackPresent());
        card()->setMadiDeviceType(port, device);
    }
    // Asks for no tallies and leaves a pending request standing for the next rack or card report.
    m_conformer->conform(false);
}

void ExoMadiCardListener::cardPortModeChanged(Quorvel::EXO::MadiPortMode mode)
{
    card()->log(LogLevel::Info) << "MADI port mode changed to: " << Quorvel::EXO::ToString(mode);
    // Any mode but Redundant is stored as Dual.
    if (card())
        card()->setMadiCardPortMode(mode == Quorvel::EXO::MadiPortMode::Redundant ? ExoCardPortMode::Redundant
                                                                                  : ExoCardPortMode::Dual);
}

void ExoMadiCardListener::connectedRackInfoChanged(MadiPort, const Quorvel::EXO::MadiRackInfo&)
{
}

// Replaces the device when the model differs from the current one. An unidentified rack that turns
// out to be a StageboxK6 is rebuilt as that model and conformed with a tally request.
void ExoMadiCardListener::connectedRackTypeChanged(MadiPort port, std::uint8_t rackId, MadiRack rack)
{
    card()->log(LogLevel::Info) << "MADI " << portText(port) << " rack type with id " << rackId
                                << " changed to: " << Quorvel::EXO::ToString(rack);
    if (!isMadiPort(port))
        return;
    m_rackTypes[std::size_t(port)] = rack;

    const DeviceType deviceType = rackDeviceType(rack);
    // Rebuilding for the same model would throw away the cards already added, so a repeated
    // report, or the same model on the other port, ends here.
    if (m_devices.size() == 1 && m_devices.front()->deviceType() == deviceType)
        return;
    // Drops the old device with all its cards; later card reports fill the new one.
    replaceHardwareWith(deviceType);
    // The first stage rack model is asked for its tallies at once.
    m_conformer->conform(deviceType == DeviceType::StageboxK6 || m_rackTallyRequestPending);
    // Cleared once it has been passed on, so one missed report leads to one tally request.
    m_rackTallyRequestPending = false;
}

// Puts the reported card into its slot of the rack device. A repeated card type returns early and
// keeps the existing card with its sockets; a different type replaces it.
void ExoMadiCardListener::connectedRackCardTypeChanged(std::uint8_t rackId, std::uint8_t slot, MadiRackCard rackCard)
{
    card()->log(LogLevel::Info) << "Rack with id " << rackId << " card changed to: " << Quorvel::EXO::ToString(rackCard)
                                << " in slot " << slot;
    // Slots exist on a rack alone, so a card reported while the default MADI device is in place is
    // logged and dropped.
    if (m_devices.size() != 1 || !isRackDevice(m_devices.front()->deviceType())) {
        card()->log(LogLevel::Warning) << "Rack card " << Quorvel::EXO::ToString(rackCard) << " reported in slot "
                                       << slot << " but no rack connected!";
        return;
    }

    const auto& device = m_devices.front();
    const CardType cardType = rackCardType(rackCard);
    if (const auto existing = device->getCardWithNumber(slot).lock()) {
        if (existing->cardType() == cardType)
            return;
        // The old card must leave before the new one is added under the same slot number.
        device->removeCard(slot);
    }
    // Device type and number come from the current device, so the card matches the rack it is
    // added to.
    device->addCard(m_hardwareFactory->createExoRackCard(portNumber(), m_portDeviceType, device->deviceType(),
                                                         device->deviceNumber(), cardType, slot, 0));
    // Conformed after the card is in place. If a gain report for socket 12 came before its card,
    // the pending flag is set and this conform asks for the tallies that were missed.
    m_conformer->conform(m_rackTallyRequestPending);
    m_rackTallyRequestPending = false;
}

void ExoMadiCardListener::socketGainChanged(std::uint8_t socket, float gain)
{
    if (const auto found = findReportedSocket(socket, "ExoMadiCardListener::socketGainChanged: "))
        emit found->socketGainChanged(gain);
}

void ExoMadiCardListener::socketPhantomPowerChanged(std::uint8_t socket, bool on)
{
    if (const auto found = findReportedSocket(socket, "ExoMadiCardListener::socketPhantomPowerChanged: "))
        emit found->socketPhantomPowerChanged(on);
}

void ExoMadiCardListener::socketInputPadChanged(std::uint8_t socket, bool on)
{
    if (const auto found = findReportedSocket(socket, "ExoMadiCardListener::socketInputPadChanged: "))
        emit found->socketInputPadChanged(on);
}

void ExoMadiCardListener::inputSocketSrcBypassChanged(std::uint8_t, bool)
{
}

void ExoMadiCardListener::outputSocketSampleRateChanged(std::uint8_t, Quorvel::EXO::AesOutputSampleRate)
{
}

void ExoMadiCardListener::outputSocketPadChanged(std::uint8_t, bool)
{
}

const std::vector<std::shared_ptr<HardwareDevice>>& ExoMadiCardListener::hardware() const
{
    return m_devices;
}

// A rack on either port is enough. The answer follows m_portDevices, so it depends on whether the
// caller has stored the new device yet.
bool ExoMadiCardListener::rackPresent() const
{
    return m_portDevices[0] == MadiDevice::Rack || m_portDevices[1] == MadiDevice::Rack;
}

// Used at construction and again when the last rack leaves; any rack device and its cards are
// released from the list.
void ExoMadiCardListener::buildDefaultMadiHardware()
{
    m_devices.clear();
    m_devices.push_back(m_hardwareFactory->createDefaultExoDevice(portNumber(), m_portDeviceType, DeviceType::Madi,
                                                                  MadiChannels, MadiChannels));
}

// A rack device starts without sockets; its cards arrive one by one.
void ExoMadiCardListener::replaceHardwareWith(DeviceType deviceType)
{
    m_devices.clear();
    m_devices.push_back(m_hardwareFactory->createDefaultExoDevice(portNumber(), m_portDeviceType, deviceType, 0, 0));
}

quint16 ExoMadiCardListener::portNumber() const
{
    return m_port->portNumber();
}

// Lookup shared by the gain, phantom power and pad reports. Returns null for an unknown socket, so
// the caller emits nothing.
std::shared_ptr<HardwareSocket> ExoMadiCardListener::findReportedSocket(std::uint8_t socket, const char* report)
{
    std::shared_ptr<HardwareSocket> found;
    if (!m_devices.empty())
        found = m_devices.front()->findInputSocketWithId(socket);
    if (!found) {
        // The value of this report is lost, so the next rack or card change that conforms will ask
        // for the tallies again.
        m_rackTallyRequestPending = true;
        card()->log(LogLevel::Info) << report << "Unable to find input socket with ID: " << socket;
    }
    return found;
}

} // namespace Kestrune::Core
