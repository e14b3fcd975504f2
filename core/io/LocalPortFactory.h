#pragma once

#include "core/io/ILocalPortFactory.h"

namespace Kestrune::Core {

class ILocalIODeviceFactory;

// Builds the local I/O port, number 1, with the configuration's name and devices. The
// configuration's address is not the port's concern.
class LocalPortFactory : public ILocalPortFactory
{
public:
    static constexpr unsigned short LocalPortNumber = 1;

    explicit LocalPortFactory(std::shared_ptr<ILocalIODeviceFactory> deviceFactory);

    std::shared_ptr<IPort> createLocalPort(const PortConfiguration& configuration) override;

private:
    std::shared_ptr<ILocalIODeviceFactory> m_deviceFactory;
};

} // namespace Kestrune::Core
