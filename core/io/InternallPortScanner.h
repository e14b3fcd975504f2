#pragma once

#include "core/io/IInternalPort.h"
#include "core/io/StaticPortScanner.h"

namespace Kestrune::Core {

// The scanner of the internal port.
class InternallPortScanner : public StaticPortScanner<IInternalPort>
{
public:
    InternallPortScanner(std::shared_ptr<IInternalPort> port, std::shared_ptr<IPortDataLoader> portDataLoader);
};

} // namespace Kestrune::Core
