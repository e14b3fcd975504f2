#pragma once

#include "core/io/ConformType.h"

#include <memory>

namespace KestruneCore {
class IHardwareIODevice;
}

namespace Kestrune::Core {

class HardwareDevice;
class IExoPort;

// Makes the cards of one device of an expansion slot's port follow a hardware device.
class IDeviceStructureConformer
{
public:
    virtual ~IDeviceStructureConformer() = default;

    virtual void conformToHardware(IExoPort* port,
                                   std::shared_ptr<KestruneCore::IHardwareIODevice>& device,
                                   const std::shared_ptr<HardwareDevice>& hardwareDevice,
                                   ConformType conformType) = 0;
    // A new device built to match the hardware device.
    virtual std::shared_ptr<KestruneCore::IHardwareIODevice> createConformantIoDeviceFor(
        IExoPort* port, const std::shared_ptr<HardwareDevice>& hardwareDevice) = 0;
};

} // namespace Kestrune::Core
