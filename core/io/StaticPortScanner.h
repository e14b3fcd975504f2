#pragma once

#include "core/io/IPortDataLoader.h"
#include "core/io/IPortScanner.h"

#include <memory>
#include <utility>

namespace Kestrune::Core {

// The scanner of a port whose structure never changes: at a session load it only binds the
// port's sockets to their stored information. Port is the port interface it holds. Every
// call can be repeated; nothing is locked.
template <typename Port>
class StaticPortScanner : public IPortScanner
{
public:
    StaticPortScanner(std::shared_ptr<Port> port, std::shared_ptr<IPortDataLoader> portDataLoader)
        : m_port(std::move(port))
        , m_portDataLoader(std::move(portDataLoader))
    {
    }

    void start() override {}

    // The session record is not needed: the loader finds the records by the sockets' places.
    void loadSession(const std::weak_ptr<ISessionData>& /*sessionData*/) override
    {
        if (m_portDataLoader)
            m_portDataLoader->loadPortInfoTo(m_port.get());
    }

    void afterSessionLoad() override {}
    void unloadSession() override {}

    IPort* portToScan() const override { return m_port.get(); }

private:
    const std::shared_ptr<Port> m_port;
    const std::shared_ptr<IPortDataLoader> m_portDataLoader;
};

} // namespace Kestrune::Core
