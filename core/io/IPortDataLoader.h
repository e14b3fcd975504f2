#pragma once

namespace Kestrune::Core {

class IExoPort;
class IPort;

// Binds the sockets of one port to their stored socket information when a session loads.
class IPortDataLoader
{
public:
    virtual ~IPortDataLoader() = default;

    // Every socket of every card of every device of the port, by its full place.
    virtual void loadPortInfoTo(IPort* port) = 0;
    // Every socket of an expansion slot's pool, by port and hardware id only; the port is
    // told when its sockets are bound.
    virtual void loadSocketInfoToAllPortSockets(IExoPort* port) = 0;
};

} // namespace Kestrune::Core
