/*
 * Builds a new device on every call and keeps no reference to it, so the caller holds the sole
 * ownership.
 */
#include "core/exo/ExoIODeviceFactory.h"

#include "core/io/IODevice.h"

namespace Kestrune::Core {

std::shared_ptr<KestruneCore::IHardwareIODevice> ExoIODeviceFactory::createExoDevice(PortDeviceType portDeviceType,
                                                                                     unsigned short deviceNumber,
                                                                                     DeviceType deviceType) const
{
    // The port type is fixed here; the arguments decide just the port device type, number and
    // device type.
    return std::make_shared<KestruneCore::IODevice>(PortType::PortExo, portDeviceType, deviceNumber, deviceType,
                                                    std::vector<std::shared_ptr<KestruneCore::ICard>>{});
}

} // namespace Kestrune::Core
