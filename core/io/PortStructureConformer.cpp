#include "core/io/PortStructureConformer.h"

#include "core/io/HardwareDevice.h"
#include "core/io/IDeviceStructureConformer.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/IHardwareIODevice.h"
#include "core/io/ISocketInfo.h"
#include "core/io/ISocketInfoRepository.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace Kestrune::Core {

namespace {

using Inventory = std::vector<std::shared_ptr<HardwareDevice>>;

std::shared_ptr<HardwareDevice> findDevice(const Inventory& hardware, DeviceType deviceType, unsigned short number)
{
    const auto match = std::find_if(hardware.begin(), hardware.end(), [&](const auto& hardwareDevice) {
        return hardwareDevice && hardwareDevice->deviceType() == deviceType
            && hardwareDevice->deviceNumber() == number;
    });
    return match == hardware.end() ? nullptr : *match;
}

bool holdsUnsupportedDevice(const Inventory& hardware)
{
    return std::any_of(hardware.begin(), hardware.end(), [](const auto& hardwareDevice) {
        return hardwareDevice && hardwareDevice->deviceType() == DeviceType::Unsupported;
    });
}

void clearRoutes(KestruneCore::IExoSenderSocket& socket)
{
    socket.clearAllRoutings();
}

void clearRoutes(KestruneCore::IExoReceiverSocket& socket)
{
    socket.removeRouting();
}

} // namespace

PortStructureConformer::PortStructureConformer(std::shared_ptr<ISocketInfoRepository> socketInfoRepository,
                                               const std::shared_ptr<IDeviceStructureConformer>& deviceConformer)
    : m_socketInfoRepository(std::move(socketInfoRepository))
    , m_deviceConformer(deviceConformer)
{
}

void PortStructureConformer::conformToHardware(IExoPort* port, const Inventory& hardware, ConformType conformType)
{
    if (!port || !m_deviceConformer || !m_socketInfoRepository) {
        qWarning() << "PortStructureConformer: a port conform needs a port, a device conformer and a socket "
                      "information repository; nothing conformed";
        return;
    }
    // Hardware the console cannot drive must not take the session's structure apart.
    if (holdsUnsupportedDevice(hardware))
        return;

    PortDeviceType portDeviceType = PortDeviceType::Empty;

    // Backwards, so that deleting a device leaves the indices still to visit in place; the
    // device type that survives is that of the matched device with the lowest index.
    for (int index = port->count() - 1; index >= 0; --index) {
        auto device = port->hardwareIoDeviceAt(index).lock();
        if (!device)
            continue;
        const auto hardwareDevice = findDevice(hardware, device->deviceType(), device->deviceNumber());
        if (hardwareDevice) {
            m_deviceConformer->conformToHardware(port, device, hardwareDevice, conformType);
            portDeviceType = hardwareDevice->portDeviceType();
        } else if (conformType == ConformType::Hard) {
            port->deleteDeviceAt(index);
        }
    }

    // Only a V2424 port carries several devices (one per rack); any other port takes an
    // inventory device only while it has none.
    for (const auto& hardwareDevice : hardware) {
        if (!hardwareDevice)
            continue;
        const bool mayAdd = port->count() == 0 || hardwareDevice->portDeviceType() == PortDeviceType::V2424;
        if (!mayAdd || port->containsIoDevice(hardwareDevice->deviceType(), hardwareDevice->deviceNumber()))
            continue;
        port->addIoDevice(m_deviceConformer->createConformantIoDeviceFor(port, hardwareDevice));
        portDeviceType = hardwareDevice->portDeviceType();
    }

    port->setPortDeviceType(portDeviceType);

    releaseSocketsOutsideDevices(*port, port->senderSockets());
    releaseSocketsOutsideDevices(*port, port->receiverSockets());
}

template <typename Sockets>
void PortStructureConformer::releaseSocketsOutsideDevices(IExoPort& port, const Sockets& sockets)
{
    for (const auto& socket : sockets) {
        if (!socket)
            continue;
        const auto socketInfo = socket->socketInfo().lock();
        if (!socketInfo || socketInfo->socketType() == Kestrune::SocketType::None || port.isContainedByDevice(socket))
            continue;
        clearRoutes(*socket);
        m_socketInfoRepository->deleteSocketInfo(socketInfo);
        // The socket would otherwise keep the deleted record's id, and the registry would go
        // on resolving that id to it.
        socket->setSocketInfo(std::weak_ptr<ISocketInfo>());
    }
}

} // namespace Kestrune::Core
