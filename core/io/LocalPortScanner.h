#pragma once

#include "core/io/IPort.h"
#include "core/io/StaticPortScanner.h"

namespace Kestrune::Core {

// The scanner of the local I/O port.
class LocalPortScanner : public StaticPortScanner<IPort>
{
public:
    LocalPortScanner(std::shared_ptr<IPort> port, std::shared_ptr<IPortDataLoader> portDataLoader);
};

} // namespace Kestrune::Core
