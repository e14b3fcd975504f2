#pragma once

#include <memory>

namespace Kestrune::Core {

class IPort;
class PortConfiguration;

// Makes the console's local I/O port with all its devices.
class ILocalPortFactory
{
public:
    virtual ~ILocalPortFactory() = default;

    virtual std::shared_ptr<IPort> createLocalPort(const PortConfiguration& configuration) = 0;
};

} // namespace Kestrune::Core
