#pragma once

#include "core/io/IPortScannerFactory.h"

namespace Kestrune::Core {

class IExoPortScannerFactory;
class IInternalPort;
class ILocalPortFactory;
class IPortDataLoader;

// Builds the port scanners of the console once, when the core console is built: the
// internal port's first, then one per local port configuration (its port is created here),
// then those of the two expansion slots. Every scanner is started before the list is
// returned. A slot without a scanner yet is left out of the list (and logged), so the
// session walk never meets an empty entry.
class PortScannerFactory : public IPortScannerFactory
{
public:
    PortScannerFactory(std::shared_ptr<ILocalPortFactory> localPortFactory,
                       std::shared_ptr<IInternalPort> internalPort,
                       std::shared_ptr<IPortDataLoader> portDataLoader,
                       std::shared_ptr<IExoPortScannerFactory> exoPortScannerFactory);

    std::vector<std::shared_ptr<IPortScanner>> createPortScanners(
        const std::vector<PortConfiguration>& portConfigurations) override;

private:
    std::shared_ptr<ILocalPortFactory> m_localPortFactory;
    std::shared_ptr<IInternalPort> m_internalPort;
    std::shared_ptr<IPortDataLoader> m_portDataLoader;
    std::shared_ptr<IExoPortScannerFactory> m_exoPortScannerFactory;
};

} // namespace Kestrune::Core
