/*
 * Keeps the device list of one expansion slot in step with the racks its card reports. The
 * constructor puts in the placeholder; after that, each connect or disconnect report edits
 * m_devices, restores the placeholder if the list came out empty, and only then calls the
 * conformer. The order matters because hardware() hands out the list itself, so a reader during
 * the conform must find it finished. Rack ids double as device numbers, which is how a later
 * report finds its device.
 */
#include "core/exo/ExoV2424CardListener.h"

#include "core/exo/IExoHardwareConformer.h"
#include "core/io/IExoPort.h"
#include "core/io/IIOHardwareFactory.h"

#include <algorithm>

namespace Kestrune::Core {

using Quorvel::EXO::V2424RackType;

namespace {
// The rack's one card is numbered 0.
constexpr unsigned short RackCardNumber = 0;

struct RackHardware
{
    DeviceType deviceType;
    CardType cardType;
};

// Returns false and leaves `hardware` untouched for a type outside the three cases; the caller
// then adds no device. Both wall racks take the same card type and differ only in device type.
bool rackHardware(V2424RackType type, RackHardware& hardware)
{
    switch (type) {
    case V2424RackType::K7Stage:
        hardware = {DeviceType::K7StageRack, CardType::K7RackCard};
        return true;
    case V2424RackType::K8WallLcd:
        hardware = {DeviceType::K8WallLcdRack, CardType::K8RackCard};
        return true;
    case V2424RackType::K8Wall:
        hardware = {DeviceType::K8WallRack, CardType::K8RackCard};
        return true;
    }
    return false;
}
} // namespace

ExoV2424CardListener::ExoV2424CardListener(quint16 portNumber,
                                           std::shared_ptr<ExoCardState> card,
                                           std::shared_ptr<IExoPort> port,
                                           std::shared_ptr<IIOHardwareFactory> hardwareFactory,
                                           IExoHardwareConformer* conformer)
    : BaseExoCardListener(std::move(card))
    , m_portNumber(portNumber)
    , m_port(std::move(port))
    , m_hardwareFactory(std::move(hardwareFactory))
    , m_conformer(conformer)
{
    addDefaultEmptyHardware();
}

void ExoV2424CardListener::rackConnected(std::uint8_t rackId, V2424RackType type)
{
    RackHardware rack{};
    // A rack reported again replaces its device.
    removeRackDevice(rackId);
    if (rackHardware(type, rack)) {
        // Done before the push, so placeholder and rack never stand side by side: if rack 2 comes
        // first, the list goes from placeholder to empty to rack 2.
        removeDefaultEmptyHardware();
        auto device = m_hardwareFactory->createExoDevice(m_portNumber, PortDeviceType::V2424, rackId, rack.deviceType,
                                                         0, 0);
        device->addCard(m_hardwareFactory->createExoRackCard(m_portNumber, PortDeviceType::V2424, rack.deviceType,
                                                             rackId, rack.cardType, RackCardNumber, 0));
        m_devices.push_back(std::move(device));
    }
    // Still empty here when the only rack is reported again with an unknown type: its device is
    // gone and nothing replaced it.
    if (m_devices.empty())
        addDefaultEmptyHardware();
    m_conformer->conform();
}

void ExoV2424CardListener::rackDisconnected(std::uint8_t rackId)
{
    removeRackDevice(rackId);
    if (m_devices.empty())
        addDefaultEmptyHardware();
    m_conformer->conform();
}

void ExoV2424CardListener::rackInitialized(std::uint8_t rackId)
{
    card()->log(Quorvel::EXO::LogLevel::Info) << "V2424 Rack with ID " << rackId << " initialized and ready...";
}

const std::vector<std::shared_ptr<HardwareDevice>>& ExoV2424CardListener::hardware() const
{
    return m_devices;
}

void ExoV2424CardListener::addDefaultEmptyHardware()
{
    m_devices.push_back(
        m_hardwareFactory->createDefaultExoDevice(m_portNumber, PortDeviceType::V2424, DeviceType::V2424, 0, 0));
}

void ExoV2424CardListener::removeDefaultEmptyHardware()
{
    // Matches on device type, not number, so a connected rack 1, which shares the placeholder's
    // number, stays in the list.
    m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                   [](const auto& device) { return device->deviceType() == DeviceType::V2424; }),
                    m_devices.end());
    m_port->deleteDevice(DeviceType::V2424, m_hardwareFactory->defultExoDeviceId());
}

void ExoV2424CardListener::removeRackDevice(std::uint8_t rackId)
{
    m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                   [rackId](const auto& device) { return device->deviceNumber() == rackId; }),
                    m_devices.end());
}

} // namespace Kestrune::Core
