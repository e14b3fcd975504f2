#pragma once

#include "core/io/IExoIODeviceFactory.h"

namespace Kestrune::Core {

// Makes the empty devices that a conform adds to an expansion slot's port.
class ExoIODeviceFactory : public IExoIODeviceFactory
{
public:
    // A device of the expansion port type without cards; the caller adds them.
    std::shared_ptr<KestruneCore::IHardwareIODevice> createExoDevice(PortDeviceType portDeviceType,
                                                                     unsigned short deviceNumber,
                                                                     DeviceType deviceType) const override;
};

} // namespace Kestrune::Core
