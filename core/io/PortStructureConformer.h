#pragma once

#include "core/io/IPortStructureConformer.h"

namespace Kestrune::Core {

class IDeviceStructureConformer;
class ISocketInfoRepository;

// Brings the devices of an expansion slot's port in line with a hardware inventory and sets
// the port's device type from the devices that matched or were added. A hard conform
// deletes devices the inventory lacks; a soft one keeps them. Afterwards every socket of
// the pool that no device holds any more loses its routes and its stored socket
// information. An inventory with an unsupported device changes nothing. Stateless; the
// caller serialises conforms of one port.
class PortStructureConformer : public IPortStructureConformer
{
public:
    PortStructureConformer(std::shared_ptr<ISocketInfoRepository> socketInfoRepository,
                           const std::shared_ptr<IDeviceStructureConformer>& deviceConformer);

    void conformToHardware(IExoPort* port,
                           const std::vector<std::shared_ptr<HardwareDevice>>& hardware,
                           ConformType conformType) override;

private:
    template <typename Sockets>
    void releaseSocketsOutsideDevices(IExoPort& port, const Sockets& sockets);

    std::shared_ptr<ISocketInfoRepository> m_socketInfoRepository;
    std::shared_ptr<IDeviceStructureConformer> m_deviceConformer;
};

} // namespace Kestrune::Core
