#pragma once

#include <memory>

namespace KestruneCore {
class IIODevice;
}

namespace Kestrune::Core {

class DeviceConfiguration;

// Makes a device of the local I/O port with all its cards.
class ILocalIODeviceFactory
{
public:
    virtual ~ILocalIODeviceFactory() = default;

    virtual std::shared_ptr<KestruneCore::IIODevice> createLocalDevice(const DeviceConfiguration& configuration) const = 0;
};

} // namespace Kestrune::Core
