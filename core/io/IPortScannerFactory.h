#pragma once

#include <memory>
#include <vector>

namespace Kestrune::Core {

class IPortScanner;
class PortConfiguration;

// Creates and starts the port scanners of every port of the console.
class IPortScannerFactory
{
public:
    virtual ~IPortScannerFactory() = default;

    virtual std::vector<std::shared_ptr<IPortScanner>> createPortScanners(
        const std::vector<PortConfiguration>& portConfigurations) = 0;
};

} // namespace Kestrune::Core
