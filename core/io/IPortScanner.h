#pragma once

#include <memory>

namespace Kestrune::Core {

class IPort;
class ISessionData;

// The agent of one port in the session lifecycle: it brings the port's stored information
// into the port when a session loads, gets a last word when the load finishes and lets go
// when the session is unloaded.
class IPortScanner
{
public:
    virtual ~IPortScanner() = default;

    virtual void start() = 0;
    virtual void loadSession(const std::weak_ptr<ISessionData>& sessionData) = 0;
    virtual void afterSessionLoad() = 0;
    virtual void unloadSession() = 0;
    virtual IPort* portToScan() const = 0;
};

} // namespace Kestrune::Core
