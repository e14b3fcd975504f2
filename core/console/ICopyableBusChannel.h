#pragma once

#include "core/console/BusMode.h"

namespace Kestrune::Core {

// The bus mode of a bus channel as a copy, a preset or a bus reads it.
class ICopyableBusChannel
{
public:
    virtual ~ICopyableBusChannel() = default;

    virtual KestruneCore::BusMode busMode() const = 0;
};

} // namespace Kestrune::Core
