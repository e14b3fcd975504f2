#pragma once

#include "exo/V2424RackType.h"
#include "exo/cards/IExoCardListener.h"

#include <cstdint>

namespace Quorvel::EXO {

class IExoV2424CardListener : public IExoCardListener
{
public:
    ~IExoV2424CardListener() override = default;
    virtual void rackConnected(std::uint8_t rackId, V2424RackType type) = 0;
    virtual void rackDisconnected(std::uint8_t rackId) = 0;
    // Every mic-pre card of the rack has confirmed its settings.
    virtual void rackInitialized(std::uint8_t rackId) = 0;
};

} // namespace Quorvel::EXO
