/*
 * Hands the port and its data loader to StaticPortScanner, which supplies all the scanning
 * behaviour.
 */
#include "core/io/LocalPortScanner.h"

#include <utility>

namespace Kestrune::Core {

LocalPortScanner::LocalPortScanner(std::shared_ptr<IPort> port, std::shared_ptr<IPortDataLoader> portDataLoader)
    : StaticPortScanner<IPort>(std::move(port), std::move(portDataLoader))
{
}

} // namespace Kestrune::Core
