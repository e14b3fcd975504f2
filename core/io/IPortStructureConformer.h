#pragma once

#include "core/io/ConformType.h"

#include <memory>
#include <vector>

namespace Kestrune::Core {

class HardwareDevice;
class IExoPort;

// Makes the devices of an expansion slot's port, with their cards, sockets and stored
// socket information, follow a hardware inventory.
class IPortStructureConformer
{
public:
    virtual ~IPortStructureConformer() = default;

    virtual void conformToHardware(IExoPort* port,
                                   const std::vector<std::shared_ptr<HardwareDevice>>& hardware,
                                   ConformType conformType) = 0;
};

} // namespace Kestrune::Core
