#pragma once

#include "core/io/IExoPortScannerFactory.h"

#include <memory>
#include <vector>

// Hands out the scanners the test puts in, in that order (empty entries included), and
// counts the requests.
class FakeExoPortScannerFactory : public Kestrune::Core::IExoPortScannerFactory
{
public:
    std::vector<std::shared_ptr<Kestrune::Core::IExoPortScanner>> createPortScanners() override
    {
        ++requests;
        return scanners;
    }

    std::vector<std::shared_ptr<Kestrune::Core::IExoPortScanner>> scanners;
    int requests = 0;
};
