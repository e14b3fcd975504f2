#pragma once

#include "core/io/IExoCardHardwareProvider.h"

#include <memory>
#include <vector>

namespace Kestrune::Core {

class IExoPort;
class IIOHardwareFactory;
class ISocketInfo;

// Rebuilds the hardware inventory of an expansion slot from the socket information the
// session stored for the sockets of its port, so that a loaded session gets back the
// structure it was saved with. One provider serves one session load.
class SessionHardwareProvider : public IExoCardHardwareProvider
{
public:
    explicit SessionHardwareProvider(std::shared_ptr<IIOHardwareFactory> hardwareFactory);

    // Adds the stored structure of the pool's sockets, senders first, to the inventory;
    // the inventory is not cleared first.
    void generateFrom(IExoPort* port);
    const std::vector<std::shared_ptr<HardwareDevice>>& hardware() const override;
    // The first device of the inventory with the record's device type and number.
    std::shared_ptr<HardwareDevice> findHardwareDeviceFor(const std::shared_ptr<ISocketInfo>& socketInfo) const;

private:
    template <typename Sockets>
    void addStoredSockets(IExoPort* port, const Sockets& sockets);
    void addSocketInfo(IExoPort* port, const std::shared_ptr<ISocketInfo>& socketInfo);

    std::shared_ptr<IIOHardwareFactory> m_hardwareFactory;
    std::vector<std::shared_ptr<HardwareDevice>> m_hardware;
};

} // namespace Kestrune::Core
