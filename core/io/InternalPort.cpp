/*
 * Builds the console's internal port from a fixed set of devices and files each internal socket
 * under one of them. An added socket's type is turned into a device type through a table, the
 * device of that type is searched for, and the device passes the socket to its card. The two
 * tables must agree: a device type named in the socket table needs an entry in the device list, or
 * its sockets are dropped without notice.
 */
#include "core/io/InternalPort.h"

#include "core/io/InternalIODevice.h"

#include <array>

namespace Kestrune {
namespace Core {

namespace {

constexpr unsigned short InternalPortNumber = 1;

// The devices of the internal port, in list order; the index is the device number.
constexpr std::array<DeviceType, 8> InternalDeviceTypes = {
    DeviceType::Channel,  DeviceType::GraphicEq, DeviceType::Insert,          DeviceType::SideChain,
    DeviceType::Effect,   DeviceType::Matrix,    DeviceType::SignalGenerator, DeviceType::None,
};

// The device each internal socket type is filed under, indexed by the type's number.
// Every type outside the table belongs to the device of type None.
constexpr std::array<DeviceType, 13> DeviceTypeOfSocketType = {
    DeviceType::Channel,          // ChannelInput
    DeviceType::Channel,          // ChannelOutput
    DeviceType::Insert,           // PreInsert
    DeviceType::Insert,           // PostInsert
    DeviceType::SideChain,        // SideChain
    DeviceType::GraphicEq,        // GraphicEq
    DeviceType::Effect,           // Effect
    DeviceType::None,             // SpectrumAnalyzer
    DeviceType::None,             // Solo
    DeviceType::Matrix,           // MatrixInput
    DeviceType::SignalGenerator,  // SignalGenerator
    DeviceType::None,             // FixedOutput
    DeviceType::Insert,           // RecordingInsert
};

// Uses the enum's number as a table index, so the table must keep the order of the enum. For
// example, 12 gives Insert, while 13 or -1 falls outside and gives None.
DeviceType deviceTypeFor(InternalSocketType socketType)
{
    const auto value = static_cast<std::int32_t>(socketType);
    // The check is made on the signed value, before the cast to size_t would turn a negative
    // number into a huge index.
    if (value < 0 || value >= static_cast<std::int32_t>(DeviceTypeOfSocketType.size()))
        return DeviceType::None;
    return DeviceTypeOfSocketType[static_cast<std::size_t>(value)];
}

std::vector<std::shared_ptr<KestruneCore::IInternalIODevice>> createDevices()
{
    std::vector<std::shared_ptr<KestruneCore::IInternalIODevice>> devices;
    devices.reserve(InternalDeviceTypes.size());
    for (std::size_t number = 0; number < InternalDeviceTypes.size(); ++number) {
        // The loop index becomes the device number, so reordering the list renumbers the devices:
        // GraphicEq is 1 and None is 7 as it stands.
        devices.push_back(std::make_shared<KestruneCore::InternalIODevice>(static_cast<unsigned short>(number),
                                                                           InternalDeviceTypes[number]));
    }
    return devices;
}

} // namespace

InternalPort::InternalPort()
    : m_devices(createDevices())
{
}

QString InternalPort::name() const
{
    return QStringLiteral("Internal");
}

PortType InternalPort::portType() const
{
    return PortType::PortInternal;
}

unsigned short InternalPort::portNumber() const
{
    return InternalPortNumber;
}

PortDeviceType InternalPort::portDeviceType() const
{
    return PortDeviceType::Internal;
}

int InternalPort::count() const
{
    return static_cast<int>(m_devices.size());
}

std::weak_ptr<KestruneCore::IIODevice> InternalPort::deviceAt(int index) const
{
    // With eight devices, 0 to 7 are valid; -1 and 8 give an empty reference.
    if (index < 0 || index >= count())
        return {};
    return m_devices[static_cast<std::size_t>(index)];
}

void InternalPort::addReceiverSocket(InternalSocketType socketType,
                                     const std::shared_ptr<KestruneCore::IReceiverSocket>& socket)
{
    // Without a matching device the socket is not added and the caller is not told.
    if (auto* device = findIoDeviceForSocketType(socketType))
        device->addReceiverSocket(socket);
}

void InternalPort::addSenderSocket(InternalSocketType socketType,
                                   const std::shared_ptr<KestruneCore::ISenderSocket>& socket)
{
    if (auto* device = findIoDeviceForSocketType(socketType))
        device->addSenderSocket(socket);
}

// Returns the first device of the matching type as a plain pointer that the port still owns. A
// SpectrumAnalyzer socket maps to None and so lands on device 7, the last one. None is a real
// device type here, not a failure; only the null pointer means that nothing matched.
KestruneCore::IInternalIODevice* InternalPort::findIoDeviceForSocketType(InternalSocketType socketType) const
{
    const DeviceType deviceType = deviceTypeFor(socketType);
    for (const auto& device : m_devices) {
        if (device->deviceType() == deviceType)
            return device.get();
    }
    return nullptr;
}

} // namespace Core
} // namespace Kestrune
