/*
 * Presents one core device to the scene: its type, its long and short names, and whether its cards
 * have sockets in either direction. The core device is held weakly and locked for each query, so a
 * device that has gone reads as type None with empty names. The card model was built beforehand
 * and serves the socket queries; expiredOrChanged() compares its size with the core's card count
 * to tell whether this object is out of date.
 */
#include "ui/io/IODevice.h"

#include "core/io/IIODevice.h"
#include "core/io/PortDeviceType.h"

namespace UserInterface {

using Kestrune::Core::DeviceType;

namespace {
// The port kind of the 64-channel Dante card at 96 kHz.
constexpr int Dante6496PortDevice = 17;
// Rack devices numbered below this sit on port A.
constexpr unsigned short FirstPortBDevice = 2;
// Core device kinds from this number on have no name.
constexpr int UnnamedDeviceTypes = 34;
} // namespace

IODevice::IODevice(const std::weak_ptr<KestruneCore::IIODevice>& device, CardModel* cards, QObject* parent)
    : IIODevice(parent)
    , m_device(device)
    , m_cards(cards)
{
}

CardModel* IODevice::cards() const
{
    return m_cards;
}

DeviceTypeClass::DeviceType IODevice::deviceType() const
{
    const auto core = m_device.lock();
    if (!core)
        return DeviceTypeClass::None;
    // Folds the core's unsupported rack into StageboxK6, so callers of this method do not meet
    // that kind.
    return DeviceTypeClass::fromCore(static_cast<int>(core->deviceType()));
}

QString IODevice::deviceName() const
{
    const auto core = m_device.lock();
    // The last named kind is Avb at 33, so 34 and up end here with an empty name.
    if (!core || static_cast<int>(core->deviceType()) >= UnnamedDeviceTypes)
        return QString();
    // Device numbers 0 and 1 give Port A, 2 and up Port B. Only the K7 and K8 names below use the
    // suffix.
    const QString portSuffix = core->deviceNumber() < FirstPortBDevice ? QStringLiteral(" (Port A)")
                                                                         : QStringLiteral(" (Port B)");
    switch (core->deviceType()) {
    case DeviceType::None:
        return QString();
    case DeviceType::LocalIO:
        return tr("Analogue");
    case DeviceType::GraphicEq:
        return tr("Graphic EQs");
    case DeviceType::Channel:
        return tr("Channel Outputs");
    case DeviceType::Insert:
        return tr("Insert");
    case DeviceType::SideChain:
        return tr("Side Chain");
    case DeviceType::Aes:
        return tr("AES/EBU");
    case DeviceType::Effect:
        return tr("Effects");
    case DeviceType::Matrix:
        return tr("Matrix");
    case DeviceType::SignalGenerator:
        return tr("Oscillators");
    case DeviceType::PortixMadi:
        return tr("Portix MADI");
    case DeviceType::AnalogToDigitalConverter:
        return tr("ADC");
    case DeviceType::DigitalToAnalogConverter:
        return tr("DAC");
    case DeviceType::Madi:
        return tr("MADI");
    case DeviceType::StageboxK1:
        return tr("Stagebox K1");
    case DeviceType::StageboxK2:
        return tr("Stagebox K2");
    case DeviceType::StageboxK3:
        return tr("Stagebox K3");
    case DeviceType::StageboxK4:
        return tr("Stagebox K4");
    case DeviceType::StageboxK5:
        return tr("Stagebox K5");
    case DeviceType::StageboxK6:
    // This switch runs on the core's type, not on deviceType(), so the unsupported rack needs its
    // own label to be named as the K6 it is shown as.
    case DeviceType::Unsupported:
        return tr("StageboxK6");
    case DeviceType::Dante:
        // The device type is the same for both Dante cards; the port's kind tells them apart.
        return static_cast<int>(core->portDeviceType()) == Dante6496PortDevice ? tr("Dante 64") : tr("Dante");
    case DeviceType::Aviom:
        return tr("Aviom");
    case DeviceType::SoundGrid:
        return tr("Waves");
    case DeviceType::Hydra:
        return tr("Hydra");
    case DeviceType::MicrophoneInput:
        return tr("Mic In");
    case DeviceType::Automixer:
        return tr("AMM");
    case DeviceType::DurivEvuduMe:
        return tr("EXO ME");
    case DeviceType::V2424:
        return tr("V2424");
    case DeviceType::K7StageRack:
        return tr("Stagebox K7") + portSuffix;
    case DeviceType::K8WallRack:
    // Both K8 racks share one name, though deviceType() still distinguishes them.
    case DeviceType::K8WallLcdRack:
        return tr("Stagebox K8") + portSuffix;
    case DeviceType::Razid:
        return QStringLiteral("RAZID");
    case DeviceType::Avb:
        return tr("AVB");
    }
    // Reached when the core reports a value that no case covers.
    return QString();
}

QString IODevice::deviceNameShort() const
{
    // Lists just the kinds with a shorter form; the others use the long name. An expired device
    // gives None here, and deviceName() then returns an empty string.
    switch (deviceType()) {
    case DeviceTypeClass::GraphicEq:
        return tr("GEQs");
    case DeviceTypeClass::Channel:
        return tr("Ch Outs");
    case DeviceTypeClass::SignalGenerator:
        return tr("Oscs");
    case DeviceTypeClass::StageboxK4:
        return tr("StgBx K4");
    case DeviceTypeClass::StageboxK5:
        return tr("StgBx K5");
    default:
        return deviceName();
    }
}

bool IODevice::expiredOrChanged() const
{
    const auto core = m_device.lock();
    if (!core)
        return true;
    // Compares counts only: 8 core cards against 6 model rows gives true. The cast keeps the
    // comparison between signed numbers.
    return static_cast<int>(core->count()) != m_cards->rowCount();
}

std::weak_ptr<KestruneCore::IIODevice> IODevice::coreDevice() const
{
    return m_device;
}

bool IODevice::hasCardsWithReceiverSockets() const
{
    // Stops at the first match; a device without cards gives false.
    for (int row = 0; row < m_cards->rowCount(); ++row) {
        if (m_cards->itemAt(row)->hasReceiverSockets())
            return true;
    }
    return false;
}

bool IODevice::hasCardsWithSenderSockets() const
{
    for (int row = 0; row < m_cards->rowCount(); ++row) {
        if (m_cards->itemAt(row)->hasSenderSockets())
            return true;
    }
    return false;
}

bool IODevice::conformsToHardware() const
{
    // Devices of this class report a match unconditionally.
    return true;
}

} // namespace UserInterface
