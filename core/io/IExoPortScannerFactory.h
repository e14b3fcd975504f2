#pragma once

#include <memory>
#include <vector>

namespace Kestrune::Core {

class IExoPortScanner;

// Hands out the port scanners of the two expansion slots, the first slot's first.
class IExoPortScannerFactory
{
public:
    virtual ~IExoPortScannerFactory() = default;

    virtual std::vector<std::shared_ptr<IExoPortScanner>> createPortScanners() = 0;
};

} // namespace Kestrune::Core
