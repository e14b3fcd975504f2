#pragma once

#include "core/io/IPortDataLoader.h"

#include <memory>

namespace Kestrune::Core {

class ISocketInfoLoader;

// Walks the sockets of a port, senders before receivers card by card, and has the socket
// information loader bind each one in a single batch. Runs in the caller's thread.
class PortDataLoader : public IPortDataLoader
{
public:
    explicit PortDataLoader(std::shared_ptr<ISocketInfoLoader> socketInfoLoader);

    // Devices and cards that expired meanwhile and null sockets are skipped.
    void loadPortInfoTo(IPort* port) override;
    // Device and card read as 0 in every look-up, whatever devices the port holds now.
    void loadSocketInfoToAllPortSockets(IExoPort* port) override;

private:
    std::shared_ptr<ISocketInfoLoader> m_socketInfoLoader;
};

} // namespace Kestrune::Core
