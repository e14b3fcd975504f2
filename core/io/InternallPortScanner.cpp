/*
 * Passes the internal port and the data loader on to StaticPortScanner, whose behaviour is used
 * unchanged.
 */
#include "core/io/InternallPortScanner.h"

#include <utility>

namespace Kestrune::Core {

InternallPortScanner::InternallPortScanner(std::shared_ptr<IInternalPort> port,
                                           std::shared_ptr<IPortDataLoader> portDataLoader)
    : StaticPortScanner<IInternalPort>(std::move(port), std::move(portDataLoader))
{
}

} // namespace Kestrune::Core
