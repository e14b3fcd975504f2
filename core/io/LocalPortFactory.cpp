/*
 * Turns a port configuration into a live port: each device configuration passes through the device
 * factory in turn, and the finished list is handed to a new Port.
 */
#include "core/io/LocalPortFactory.h"

#include "core/io/IIODevice.h"
#include "core/io/ILocalIODeviceFactory.h"
#include "core/io/Port.h"
#include "core/io/PortConfiguration.h"

#include <utility>
#include <vector>

namespace Kestrune::Core {

LocalPortFactory::LocalPortFactory(std::shared_ptr<ILocalIODeviceFactory> deviceFactory)
    : m_deviceFactory(std::move(deviceFactory))
{
}

std::shared_ptr<IPort> LocalPortFactory::createLocalPort(const PortConfiguration& configuration)
{
    std::vector<std::shared_ptr<KestruneCore::IIODevice>> devices;
    devices.reserve(configuration.deviceConfigurations().size());
    // The list keeps the configuration's order, so the position of a device there becomes its
    // index in the port's deviceAt.
    for (const DeviceConfiguration& device : configuration.deviceConfigurations())
        devices.push_back(m_deviceFactory->createLocalDevice(device));
    return std::make_shared<Port>(PortType::PortLocal, LocalPortNumber, QString(configuration.name()),
                                  std::move(devices));
}

} // namespace Kestrune::Core
