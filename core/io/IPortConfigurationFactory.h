/*
 * Interface through which a caller obtains the local I/O port's configuration, returned by value.
 */
#pragma once

#include "core/io/PortConfiguration.h"

namespace Kestrune {
namespace Core {

class IPortConfigurationFactory
{
public:
    virtual ~IPortConfigurationFactory() = default;

    virtual PortConfiguration createLocalIOPortConfiguration() const = 0;
};

} // namespace Core
} // namespace Kestrune
