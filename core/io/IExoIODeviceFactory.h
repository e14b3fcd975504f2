#pragma once

#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"

#include <memory>

namespace KestruneCore {
class IHardwareIODevice;
}

namespace Kestrune::Core {

// Makes the devices of an expansion slot's port: devices without cards on the expansion
// port type; the caller adds the cards.
class IExoIODeviceFactory
{
public:
    virtual ~IExoIODeviceFactory() = default;

    virtual std::shared_ptr<KestruneCore::IHardwareIODevice> createExoDevice(PortDeviceType portDeviceType,
                                                                             unsigned short deviceNumber,
                                                                             DeviceType deviceType) const = 0;
};

} // namespace Kestrune::Core
